// The engine's view_schematic opens a schematic window of the present
// design's RTL or mapped view, as the frame's View Schematic commands do.

#include "SchematicTestSupport.h"
#include "app/mainwin/THVRMainWin.h"
#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewView.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class ViewSchematicCommandTest : public SchematicTest {
protected:
    void TearDown() override {
        for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SchematicTest::TearDown();
    }
    TDalContentBase* ShownRoot() {
        TNLViewDoc* document = FindSchematicDocument();
        if (document == nullptr || document->GetSchematicView() == nullptr)
            return nullptr;
        return document->GetSchematicView()->GetControl()->GetCurrentRoot();
    }
};

TEST_F(ViewSchematicCommandTest, OpensTheRtlViewOfThePresentDesignInAWindow) {
    int code = 0;
    const QString answer = Eval(QStringLiteral("view_schematic -rtl -view"), &code);
    ASSERT_EQ(code, 0) << answer.toStdString();
    TDalContentBase* root = ShownRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetPath(true), top->GetPath(true));
    EXPECT_TRUE(FindSchematicDocument()->GetSchematicView()->isVisible());
    // The sheet's frame, on screen and on paper, names the design and its view.
    const TNLViewCtrl* control = FindSchematicDocument()->GetSchematicView()->GetControl();
    EXPECT_EQ(control->Scene().PageTitle(), QStringLiteral("top (rtl)  page 1 of 1"));
    EXPECT_EQ(control->Scene().PageTitle(1), QStringLiteral("top (rtl)  page 1 of 1"));
}

// The technology library names its symbol source: the window draws the
// mapped view with the family's converted symbols.
TEST_F(ViewSchematicCommandTest, OpensTheMappedViewAfterTheMapping) {
    int code = 0;
    Eval(QStringLiteral("optimize -target ice40"), &code);
    ASSERT_EQ(code, 0);
    SendDesignChanged();
    const QString answer = Eval(QStringLiteral("view_schematic -view"), &code);
    ASSERT_EQ(code, 0) << answer.toStdString();
    ASSERT_NE(FindSchematicDocument(), nullptr);
    ASSERT_NE(FindSchematicDocument()->GetSchematicView(), nullptr);
    TDalContentBase* root = ShownRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->GetPath(true).endsWith(QStringLiteral(".netlist")))
        << root->GetPath(true).toStdString();
}

} // namespace
