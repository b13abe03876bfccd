/*
 * Closes the frame in each state that matters and checks what was asked, what was saved, whether
 * the frame is still there and what became of the queued engine commands. The first test walks a
 * table, with a start, a prepared state and a close in every round; the second closes through a
 * Tcl command. The command queue is not part of the frame, so both tests empty it at the end, or a
 * leftover request would spoil the next count.
 */
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "common/test_environment.h"
#include "options/TOptions.h"
#include "options/TXiPnrOptions.h"
#include "options/frame_fixture.h"

#include <QFile>

namespace {

const QString kPath = QStringLiteral("/opt/xi tools/bin");

// None leaves the options without a current project, so a save has no path to go to. Unwritable
// names a path on which the save has to fail.
enum class Project { None, Named, Unwritable };

// The answers are queued before the close, in the order of the questions. The asked texts are the
// ones expected first; the error of a failed save comes on top of them and is counted apart.
struct Case {
    const char* name;
    bool busy;
    bool changed;
    Project project;
    QList<QMessageBox::StandardButton> answers;
    QStringList asked;
    bool open;
    bool saved;
};

const QString kRefused =
    QStringLiteral("You can not close the tool while it is running.  Please hit stop before closing");
const QString kChanged = QStringLiteral("Project settings have changed.\nDo you want to save the project?");
const QString kSure = QStringLiteral("Are you sure you want to exit?");

// The user closes the frame: (busy, options changed, answer) decide whether it
// stays open and whether the project is saved; a close that goes on drops the
// engine requests still queued.
TEST_F(FrameStartTest, ClosingAsksWhatTheStateCallsFor) {
    const QString folder = QString::fromStdString(halvaro_test::MakeScratchDir("closing"));
    // The temporary QFile closes at once and leaves an empty plain file. A path below it can't be
    // created, whatever rights the user has, because its parent is no folder.
    QFile(folder + "/file").open(QIODevice::WriteOnly);
    const Case cases[] = {
        {"busy", true, true, Project::Named, {}, {kRefused}, true, false},
        {"unchanged, Yes", false, false, Project::Named, {QMessageBox::Yes}, {kSure}, false, false},
        {"unchanged, No", false, false, Project::Named, {QMessageBox::No}, {kSure}, true, false},
        {"changed, Cancel", false, true, Project::Named, {QMessageBox::Cancel}, {kChanged}, true, false},
        {"changed, No", false, true, Project::Named, {QMessageBox::No}, {kChanged}, false, false},
        {"changed, Yes", false, true, Project::Named, {QMessageBox::Yes}, {kChanged}, false, true},
        {"changed, Yes, unnamed", false, true, Project::None, {QMessageBox::Yes}, {kChanged}, true, false},
        {"changed, Yes, unwritable",
         false,
         true,
         Project::Unwritable,
         {QMessageBox::Yes},
         {kChanged},
         true,
         false},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        // Each round has its own file name, so the check for a saved project can't be met by a
        // file from an earlier round.
        const QString project = c.project == Project::Unwritable
                                    ? folder + "/file/p.hvp"
                                    : folder + QStringLiteral("/p%1.hvp").arg(round);
        THVRMainWin* frame = Start();
        if (c.project != Project::None)
            Options().SetCurrentProject(project);
        Options().SetModified(false);
        // A value no earlier round stored.
        if (c.changed)
            Options().GetXiPnrOptions().m_execPath = kPath + QString::number(round);
        if (c.busy)
            frame->IncrementBusy();
        // While a command counts as running, ExecuteCommand queues the new one, which gives the
        // close something to drop or keep.
        SetCommandRunning();
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("set queued 1"), true));
        ASSERT_EQ(GetQueuedCommandCount(), 1);
        // Clears what the start may have reported, so the texts below belong to the close.
        reporter->Clear();
        for (QMessageBox::StandardButton answer : c.answers)
            reporter->QueueAnswer(answer);

        frame->close();
        EXPECT_EQ(GetMainWin() != nullptr, c.open);
        const QStringList asked = reporter->Texts();
        EXPECT_EQ(asked.mid(0, c.asked.size()), c.asked);
        const int saveErrors = c.project == Project::Unwritable ? 1 : 0;
        // For the unwritable project this is 1 + 1 = 2: the question and then the save error.
        EXPECT_EQ(asked.size(), c.asked.size() + saveErrors) << asked.join('\n').toStdString();
        EXPECT_EQ(asked.filter("Error: Could not save the project file").size(), saveErrors);
        EXPECT_EQ(QFile::exists(project), c.saved);
        EXPECT_EQ(GetQueuedCommandCount(), c.open ? 1 : 0) << "a close that goes on drops the queue";
        ClearCommandQueue();
        // The frame can still be used here, since the busy case is one that stays open.
        if (c.busy)
            frame->DecrementBusy();
        // Rounds that left the frame open end it by force, so the next Start begins without one.
        if (c.open)
            frame->CloseFrame(true);
    }
}

// "exit -force" from inside a command closes at once: no question, nothing
// saved as a project, the requests queued behind it kept.
TEST_F(FrameStartTest, ExitForceClosesWithoutQuestionsAndKeepsTheQueue) {
    Start();
    Options().GetXiPnrOptions().m_execPath = kPath + QStringLiteral(" forced");
    // The forced close has to meet changed settings; with unchanged ones the missing save question
    // would prove nothing.
    ASSERT_TRUE(Options().IsModified());
    SetCommandRunning();
    ExecuteCommand(QStringLiteral("set queued 1"), true);
    Eval("exit -force");
    EXPECT_EQ(GetMainWin(), nullptr);
    EXPECT_TRUE(reporter->Messages().isEmpty());
    EXPECT_EQ(GetQueuedCommandCount(), 1);
    ClearCommandQueue();
}

} // namespace
