#include "SchematicTestSupport.h"
#include "app/gui_util/Beep.h"
#include "app/toolframe/TDalContentFile.h"
#include "app/toolframe/TDalManager.h"

#include <QDir>
#include <QFile>

namespace {

class RecordingBeeps : public TBeepSink {
public:
    RecordingBeeps() { m_previous = Install(this); }
    ~RecordingBeeps() override { Install(m_previous); }
    void OnBeep(int sound) override { sounds << sound; }
    QList<int> sounds;

private:
    TBeepSink* m_previous = nullptr;
};

} // namespace

using CommandsTraceTest = ShownTopTest;

// One step forward from the selected instance highlights what it drives and
// keeps the instance selected.
TEST_F(CommandsTraceTest, TracingOneStepHighlightsAndSelectsTheStart) {
    control->SelectObject(u1, false);
    control->Take();
    control->Trace(true, 1);
    const QStringList sent = control->Take();
    ASSERT_GE(sent.size(), 4);
    EXPECT_EQ(sent.first(), QStringLiteral("selection"));
    EXPECT_TRUE(sent.contains(QStringLiteral("highlight -noupdate -itemized {}")));
    EXPECT_TRUE(sent.contains(QStringLiteral("highlight -update")));
    EXPECT_EQ(sent.last(), QStringLiteral("selection -itemized {inst u1}"));
    EXPECT_GT(control->GetHighlightCount(), 0);
}

// Opening down an openable instance shows it; up returns to the view.
TEST_F(CommandsTraceTest, OpenDownShowsTheSelectedInstance) {
    ASSERT_TRUE(u1->IsOpenable());
    control->SelectObject(u1, false);
    EXPECT_TRUE(control->CanOpenDown());
    control->OpenDown();
    ASSERT_NE(control->GetCurrentRoot(), nullptr);
    EXPECT_EQ(control->GetCurrentRoot()->Compare(u1, false), 0);
    EXPECT_TRUE(control->CanOpenUp());
    control->OpenUp();
    ASSERT_NE(control->GetCurrentRoot(), nullptr);
    EXPECT_EQ(control->GetCurrentRoot()->Compare(top, false), 0);
}

// Design commands act on the selection of their kind; without one nothing
// happens, and a refused edit beeps once.
TEST_F(CommandsTraceTest, DesignCommandsBeepWhenRefused) {
    RecordingBeeps beeps;
    control->Group();
    EXPECT_TRUE(beeps.sounds.isEmpty());
    control->SelectObject(u1, false);
    control->ConnectToPort();
    EXPECT_TRUE(beeps.sounds.isEmpty());
    GetDalManager()->Lock();
    control->Group();
    GetDalManager()->Unlock();
    EXPECT_EQ(beeps.sounds, QList<int>{kErrorBeep});
}

// A schematic file is data for the widget only: a Tcl command in it stays a
// name.
TEST_F(SchematicTest, AFileModuleSourcesTheFileIntoTheWidgetOnly) {
    const QString marker = QDir::current().absoluteFilePath(QStringLiteral("ran"));
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("saved.nlv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("module new saved\nload port {[exec touch %1]} input\n").arg(marker).toUtf8());
    file.close();
    TDalContentFile content(path);
    RecordingCtrl control;
    ASSERT_TRUE(control.OpenContent(&content));
    EXPECT_EQ(control.Take(),
              (QStringList{QStringLiteral("module list"), QStringLiteral("source \"%1\"").arg(path),
                           QStringLiteral("show"), QStringLiteral("fullfit")}));
    EXPECT_FALSE(QFile::exists(marker));
    int status = 0;
    control.commandline(&status, QStringLiteral("search -in_bus -exact port {[exec touch %1]}").arg(marker));
    EXPECT_EQ(status, 1);
    control.Take();
}
