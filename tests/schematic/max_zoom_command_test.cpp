// schematic_max_zoom as the program registers it: it reads and sets the
// open schematic's maximum zoom and the viewer settings the next session
// starts with, and refuses a zoom that is no positive number.

#include "SchematicTestSupport.h"
#include "app/mainwin/THVRMainWin.h"
#include "options/TOptions.h"
#include "options/TSchViewOpts.h"
#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewView.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

namespace {

class MaxZoomCommandTest : public SchematicTest {
protected:
    void SetUp() override {
        SchematicTest::SetUp();
        saved = Settings().GetMaxZoom();
    }
    // The settings outlive the test: the next one starts from the same zoom.
    void TearDown() override {
        Settings().SetMaxZoom(saved);
        for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SchematicTest::TearDown();
    }
    TSchViewOpts& Settings() { return frame->GetOptions()->GetSchViewOpts(); }
    // The transcript lines the command printed, and its result.
    QStringList Run(const QString& command, QString* result = nullptr) {
        const qsizetype before = Transcript().size();
        int code = 0;
        const QString answer = Eval(command, &code);
        EXPECT_EQ(code, 0) << command.toStdString() << ": " << answer.toStdString();
        if (result)
            *result = answer;
        return Transcript().mid(before);
    }
    TNLViewCtrl* OpenSchematic() {
        int code = 0;
        Eval(QStringLiteral("view_schematic -rtl -view"), &code);
        TNLViewDoc* document = FindSchematicDocument();
        return code == 0 && document && document->GetSchematicView()
                   ? document->GetSchematicView()->GetControl()
                   : nullptr;
    }
    float saved = 0;
    // Each refused zoom leaves the value as it was.
    void ExpectRefusals(const std::function<float()>& current) {
        for (const char* bad : {"0", "-3", "-0.5", "x", "1e99", "nan", "{4 [exit]}"}) {
            SCOPED_TRACE(bad);
            const QString word = QString::fromUtf8(bad).remove('{').remove('}');
            QString result;
            EXPECT_EQ(Run(QStringLiteral("schematic_max_zoom ") + bad, &result),
                      QStringList{"Error: Invalid new maximum zoom: " + word});
            EXPECT_EQ(result, QStringLiteral("0"));
            EXPECT_EQ(current(), 8.5f);
            EXPECT_EQ(Settings().GetMaxZoom(), 8.5f);
        }
    }
};

TEST_F(MaxZoomCommandTest, WithoutASchematicTheSettingsAreReadAndSet) {
    EXPECT_EQ(Run(QStringLiteral("schematic_max_zoom 8.5")),
              QStringList{"Info: Current maximum zoom is 8.500000"});
    EXPECT_EQ(Settings().GetMaxZoom(), 8.5f);
    ExpectRefusals([this] { return Settings().GetMaxZoom(); });
    EXPECT_EQ(Run(QStringLiteral("schematic_max_zoom")),
              QStringList{"Info: Current maximum zoom is 8.500000"});
}

TEST_F(MaxZoomCommandTest, AnOpenSchematicIsSetAndShown) {
    TNLViewCtrl* control = OpenSchematic();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Run(QStringLiteral("schematic_max_zoom 8.5")),
              QStringList{"Info: Current maximum zoom is 8.500000"});
    EXPECT_EQ(control->GetMaxzoom(), 8.5f);
    ExpectRefusals([control] { return control->GetMaxzoom(); });
}

} // namespace
