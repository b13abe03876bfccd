#include "app/docview/TCommandRouter.h"
#include "app/gui_util/TFileChooser.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/THVRMainWinImpl.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TSECReportEdit.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"
#include "options/TGlobalConOptions.h"
#include "options/TOptions.h"
#include "options/TXiPnrOptions.h"
#include "options/frame_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <memory>

namespace {

const QString kSaveWorkspaceQuestion = QStringLiteral("Save this workspace before starting a new one?");

// A chooser that answers each request through a function, so a test can look
// at the engine at the moment the dialog shows.
class CallbackChooser : public TFileChooser {
public:
    // The answer function is stored before the chooser installs itself, so a request can't find it
    // empty. The destructor puts the previous chooser back, so nested choosers have to go in
    // reverse order, as locals do.
    explicit CallbackChooser(std::function<QStringList(const TFileRequest&)> answer)
        : m_answer(std::move(answer)), m_previous(TFileChooser::Install(this)) {}
    ~CallbackChooser() override { TFileChooser::Install(m_previous); }
    // An empty list from the function stands for a cancelled dialog.
    TFileAnswer Choose(const TFileRequest& request, QWidget*) override { return {m_answer(request), 0}; }

private:
    std::function<QStringList(const TFileRequest&)> m_answer;
    TFileChooser* m_previous;
};

// A missing file and an empty one both give an empty string, so a caller that needs to tell them
// apart has to check.
QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class FrameProjectTest : public FrameStartTest {
protected:
    // Set for each test object, so every test asks for its scratch folder anew.
    QString folder = QString::fromStdString(halvaro_test::MakeScratchDir("project"));

    void SetUp() override {
        FrameStartTest::SetUp();
        // Comes before the first Eval, which takes its interpreter from the frame.
        Start();
        // Every word of the commands that carry paths, as the engine receives them.
        Eval("set ::seen {}; proc ::record_words {command op} { lappend ::seen $command }");
        for (const char* command :
             {"save_project_script", "restore_project_script", "source", "set_working_dir", "clean_all"}) {
            // Until the engine has them, stand-ins that write what they are given.
            Eval(QStringLiteral("if {[info commands %1] eq {}} { proc %1 {args} { if {[llength $args]} "
                                "{ set f [open [lindex $args end] w]; close $f } } }")
                     .arg(QLatin1String(command)));
            Eval(QStringLiteral("trace add execution %1 enter ::record_words").arg(QLatin1String(command)));
        }
    }
    // The interpreter lives on after the test, so traces left on it would pile up and record every
    // command twice in the next one. They come off before the base closes the frame, because Eval
    // needs it; a test here therefore has to end with an open frame.
    void TearDown() override {
        for (const char* command :
             {"save_project_script", "restore_project_script", "source", "set_working_dir", "clean_all"})
            Eval(
                QStringLiteral("trace remove execution %1 enter ::record_words").arg(QLatin1String(command)));
        FrameStartTest::TearDown();
    }
    THVRMainWinImpl& Impl() { return *GetMainWin()->GetImpl(); }
    // Takes the same route as a menu entry, by command id.
    void Run(int id) { GetMainWin()->GetCommandRouter().RouteCommand(id); }
    QAction* Action(int id) { return GetMainWin()->GetAction(id); }
    // The commands the engine received, each as its list of words.
    QStringList Seen() { return SplitWords(Eval("set ::seen")); }
    // Tcl itself splits the list, so the quoting it put around odd words comes off again. With the
    // list in braces nothing inside is substituted, which needs its own braces to be balanced.
    QStringList SplitWords(const QString& list) {
        QStringList words;
        const int count = Eval(QStringLiteral("llength {%1}").arg(list)).toInt();
        for (int i = 0; i < count; ++i)
            words << Eval(QStringLiteral("lindex {%1} %2").arg(list).arg(i));
        return words;
    }
    // In the traced commands that carry a path, the path is looked for as the last word.
    QString LastWord(const QString& command) { return Eval(QStringLiteral("lindex {%1} end").arg(command)); }
    // The echoed commands of the transcript from line "from" on, without "->".
    QStringList Echoed(int from = 0) {
        // Reads what the transcript shows, which is not the same as what the traces in Seen
        // record.
        QStringList echoed;
        const TSECReportEdit* model = GetMainWin()->GetReportDoc(true)->GetModel();
        for (int i = from; i < model->GetReportLineCount(); ++i)
            if (model->GetLine(i).text.startsWith("->"))
                echoed << model->GetLine(i).text.mid(2);
        return echoed;
    }
    // Taken before an action and handed to Echoed afterwards, so that lines from earlier steps
    // stay out.
    int TranscriptLines() { return GetMainWin()->GetReportDoc(true)->GetModel()->GetReportLineCount(); }
    // "id text enabled" of the entries a submenu shows once opened.
    QStringList Shown(int placeholderId) {
        QMenu* menu = GetMainWin()->GetSubmenu(placeholderId);
        // The entries are filled in when the menu opens, so the signal is sent by hand; without it
        // the actions would be those of the last opening.
        emit menu->aboutToShow();
        QStringList shown;
        // Gives texts such as "62500 &1 /src/top.v on". Text and state are put in by one call, so
        // a percent sign in a path is not taken for a place to fill.
        for (QAction* action : menu->actions())
            shown << QStringLiteral("%1 %2 %3")
                         .arg(TCommandRouter::GetCommandId(action))
                         .arg(action->text(), action->isEnabled() ? "on" : "off");
        return shown;
    }
    // A value no earlier change gave.
    void Change() { Options().GetXiPnrOptions().m_execPath = QStringLiteral("/opt/xi %1").arg(++changes); }
    // Counts up within a test and is part of the value, so each change differs from the last and a
    // test can name the path it expects.
    int changes = 0;
};

TEST_F(FrameProjectTest, RecentSubmenusShowTheListsAndOnlyProjectsWaitForTheEngine) {
    // With nothing in a list its submenu shows one disabled entry that carries the name of the
    // list.
    EXPECT_EQ(Shown(frame_cmd::kRecentProjectFirst), QStringList({"62600 Recent Projects off"}));
    EXPECT_EQ(Shown(frame_cmd::kRecentFileFirst), QStringList({"62500 Recent Files off"}));
    // One more than the menu shows. The newest comes first, so entry 1 is project 17 and entry 16,
    // with id 62600 + 15 = 62615, is project 2. The ampersand in the name is doubled in the menu,
    // where a single one would mark a shortcut key.
    for (int i = 1; i <= 17; ++i)
        Impl().AddRecentProject(QStringLiteral("/p/r&d %1.hvp").arg(i));
    // Every file opened as a document goes first in Recent Files.
    QFile source(folder + "/top.v");
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.close();
    ASSERT_NE(GetMainWin()->OpenDocumentFile(source.fileName()), nullptr);
    Impl().AddRecentFile(QStringLiteral("/src/top.v"));
    // At this point the list holds /src/top.v and then the real file, so the second entry opens
    // the real file.
    Run(frame_cmd::kRecentFileFirst + 1);
    QString first;
    ASSERT_TRUE(Impl().GetRecentFile(first, 0));
    EXPECT_EQ(first, source.fileName()) << "opened again from the list: first again";
    // Adding a path that is in the list already moves it to the front; the menu below still has
    // two entries.
    Impl().AddRecentFile(QStringLiteral("/src/top.v"));
    const QStringList projects = Shown(frame_cmd::kRecentProjectFirst);
    ASSERT_EQ(projects.size(), 16);
    EXPECT_EQ(projects.first(), "62600 &1 /p/r&&d 17.hvp on");
    EXPECT_EQ(projects.last(), "62615 &16 /p/r&&d 2.hvp on");
    EXPECT_EQ(Impl().GetRecentProjectCount(), 17) << "the 17th stays in memory";
    const QStringList files = {"62500 &1 /src/top.v on", "62501 &2 " + source.fileName() + " on"};
    EXPECT_EQ(Shown(frame_cmd::kRecentFileFirst), files);

    GetMainWin()->IncrementBusy();
    EXPECT_EQ(Shown(frame_cmd::kRecentProjectFirst).filter(" on").size(), 0);
    EXPECT_EQ(Shown(frame_cmd::kRecentFileFirst), files);
    for (int id : {frame_cmd::kNewProject, frame_cmd::kOpenProject, frame_cmd::kSaveProject,
                   frame_cmd::kSaveProjectAs}) {
        // The enabled state and the tip are refreshed by this call, so it has to come between the
        // change of the busy count and the checks.
        GetMainWin()->UpdateCommandUi();
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
        EXPECT_EQ(Action(id)->toolTip(), "Needs the running command to end");
    }
    for (int id : {frame_cmd::kRunScript, frame_cmd::kSaveCommandFile, frame_cmd::kChangeWorkingDirectory})
        EXPECT_TRUE(Action(id)->isEnabled()) << id;
    // The tip has to change back as well, not only the enabled state.
    GetMainWin()->DecrementBusy();
    GetMainWin()->UpdateCommandUi();
    EXPECT_TRUE(Action(frame_cmd::kNewProject)->isEnabled());
    EXPECT_EQ(Action(frame_cmd::kNewProject)->toolTip(), "Start a new project");
}

// New Project: the question when the settings changed, then the engine
// emptied, the settings back to their defaults and pushed, the engine's
// variables reset, and the folder chooser.
TEST_F(FrameProjectTest, NewProjectRunsItsStepsInOrder) {
    struct Case {
        const char* name;
        bool changed;
        QMessageBox::StandardButton answer;
        bool goesOn;
    };
    // In the third case the chooser gives no name for the unnamed project, so the save is given up
    // and New Project stops there with the settings still changed.
    const Case cases[] = {{"unchanged", false, QMessageBox::NoButton, true},
                          {"changed, Cancel", true, QMessageBox::Cancel, false},
                          {"changed, Yes, save cancelled", true, QMessageBox::Yes, false},
                          {"changed, No", true, QMessageBox::No, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options().SetModified(false);
        if (c.changed)
            Change();
        // A marker for the order of the steps: the chooser function reads the variable when the
        // dialog comes up, and finds FALSE if the reset has run by then.
        Eval("set dont_save_design TRUE");
        QString atChooser;
        QList<TFileRequest::Mode> asked;
        // The function writes to locals of this round. They are declared before the chooser, so
        // they outlive it.
        CallbackChooser chooser([&](const TFileRequest& request) {
            asked << request.mode;
            atChooser = Eval("set dont_save_design");
            return QStringList();
        });
        reporter->Clear();
        if (c.changed)
            reporter->QueueAnswer(c.answer);
        const int from = TranscriptLines();
        Run(frame_cmd::kNewProject);
        EXPECT_EQ(reporter->Texts(), c.changed ? QStringList{kSaveWorkspaceQuestion} : QStringList());
        const QStringList echoed = Echoed(from);
        if (!c.goesOn) {
            EXPECT_TRUE(echoed.isEmpty()) << echoed.join('\n').toStdString();
            EXPECT_TRUE(Options().IsModified());
            // A cancelled save asked for a name, nothing more.
            EXPECT_EQ(asked, c.answer == QMessageBox::Yes ? QList{TFileRequest::Mode::Save}
                                                          : QList<TFileRequest::Mode>());
            continue;
        }
        ASSERT_FALSE(echoed.isEmpty());
        EXPECT_EQ(echoed.first(), "clean_all");
        // Then the settings the engine does not hold, and nothing else.
        EXPECT_EQ(echoed.mid(1).filter(QRegularExpression("^set \\S+ ")), echoed.mid(1));
        if (c.changed) {
            // The place and route path is kept through the reset and pushed with its latest value.
            // Change ran in the second, third and fourth case, so the last one expects "/opt/xi
            // 3", in quotes because of the space.
            EXPECT_TRUE(echoed.contains(QStringLiteral("set xilinx_exec_path \"/opt/xi %1\"").arg(changes)))
                << echoed.join('\n').toStdString();
        }
        EXPECT_EQ(asked, QList{TFileRequest::Mode::Directory});
        EXPECT_EQ(atChooser, "FALSE") << "the engine's variables were reset before the chooser";
        EXPECT_FALSE(Options().IsModified());
        EXPECT_EQ(Options().GetCurrentProject(), "");
        EXPECT_EQ(GetMainWin()->windowTitle(), "Dravenor- Halvaro Grade 3");
    }
}

// "clean_all" typed in the console has emptied the engine already: the frame
// asks about the changed workspace, resets itself and shows the chooser, but
// sends nothing to the engine.
TEST_F(FrameProjectTest, CleanAllInTheConsoleResetsTheFrameOnly) {
    // A named project is needed here, so that the empty name at the end shows the reset.
    Options().SetCurrentProject(folder + "/x.hvp");
    Change();
    reporter->QueueAnswer(QMessageBox::No);
    QList<TFileRequest::Mode> asked;
    CallbackChooser chooser([&](const TFileRequest& request) {
        asked << request.mode;
        return QStringList();
    });
    const int from = TranscriptLines();
    // The last argument is 1 here, which makes the frame reset itself; with 0 it would just read
    // the options back.
    SendHvrMessage(GetMainWin(), hvr_msg::kOptionsFromTcl, 0, 1);
    EXPECT_EQ(reporter->Texts(), QStringList{kSaveWorkspaceQuestion});
    EXPECT_EQ(Echoed(from), QStringList());
    EXPECT_EQ(asked, QList{TFileRequest::Mode::Directory});
    EXPECT_EQ(Options().GetCurrentProject(), "");
    EXPECT_FALSE(Options().IsModified());
}

// Paths go to the engine as one word each, exactly: a folder named
// "a [b] $c" through set_working_dir, source and both project commands.
TEST_F(FrameProjectTest, PathsWithTclCharactersReachTheEngineAsOneWord) {
    // Unquoted, the spaces would split this path into several words, the brackets would run a
    // command and the dollar sign would read a variable.
    const QString odd = folder + "/a [b] $c";
    ASSERT_TRUE(QDir().mkpath(odd));
    TRecordingFileChooser chooser;

    chooser.QueueAnswer({odd});
    Run(frame_cmd::kChangeWorkingDirectory);
    // The stored folder name would differ, or the change would fail, if a single character had
    // been substituted on the way.
    EXPECT_EQ(QDir::currentPath(), odd);

    QFile script(odd + "/s [1].tcl");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("set ::sourced yes\n");
    script.close();
    chooser.QueueAnswer({script.fileName()});
    Run(frame_cmd::kRunScript);
    EXPECT_EQ(Eval("set ::sourced"), "yes");

    chooser.QueueAnswer({odd + "/p $x.hvp"});
    Run(frame_cmd::kSaveProjectAs);
    // Saving writes two files side by side: the project and a script with the same base name.
    EXPECT_TRUE(QFile::exists(odd + "/p $x.hvp"));
    EXPECT_TRUE(QFile::exists(odd + "/p $x.scr"));
    ASSERT_TRUE(Impl().OpenProject(odd + "/p $x.hvp"));

    QStringList last;
    for (const QString& command : Seen())
        last << LastWord(command);
    EXPECT_TRUE(last.contains(odd)) << last.join('\n').toStdString();
    EXPECT_TRUE(last.contains(script.fileName()));
    // One of the two comes from save_project_script and the other from restore_project_script.
    EXPECT_EQ(last.filter(odd + "/p $x.scr").size(), 2) << "saved and restored";
    // Saving under a name and then opening the same project leaves one entry, not two.
    EXPECT_EQ(Impl().GetRecentProjectCount(), 1);
}

// Saving where nothing can be written: the error, the settings still count
// as changed, the old files whole, and closing with Yes keeps the frame open.
TEST_F(FrameProjectTest, AFailedSaveKeepsEverything) {
    const QString locked = folder + "/locked";
    ASSERT_TRUE(QDir().mkpath(locked));
    TRecordingFileChooser chooser;
    // A first save that works gives both files contents that the failed save must leave untouched.
    chooser.QueueAnswer({locked + "/p.hvp"});
    Run(frame_cmd::kSaveProjectAs);
    const QString project = ReadFile(locked + "/p.hvp");
    ASSERT_FALSE(project.isEmpty());
    const QString script = ReadFile(locked + "/p.scr");
    // The permissions keep an ordinary user out; root needs the folder immutable.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Tries to create a file, because permission bits alone say nothing when the tests run as
    // root. The probe is removed again, so it does not get in the way.
    const auto writable = [&] {
        const bool created = QFile(locked + "/probe").open(QIODevice::WriteOnly);
        QFile::remove(locked + "/probe");
        return created;
    };
    if (writable())
        QProcess::execute("chattr", {"+i", locked});
    // Writable again however the test ends, so the scratch folder can go.
    const std::unique_ptr<const QString, void (*)(const QString*)> unlock(&locked, [](const QString* path) {
        // The pointer owns nothing; its deleter runs however the test is left, by a failed
        // assertion or a skip too. The immutable mark goes first, since permissions can't be
        // changed while it is set.
        QProcess::execute("chattr", {"-i", *path});
        QFile::setPermissions(*path,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // Where neither way works the save would succeed, and the test would fail for a reason that is
    // not in the program.
    if (writable())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    Change();
    reporter->Clear();
    const int from = TranscriptLines();
    Run(frame_cmd::kSaveProject);
    ASSERT_EQ(reporter->Texts().size(), 1);
    EXPECT_TRUE(
        reporter->Texts()[0].startsWith("Error: Could not save the project file \"" + locked + "/p.hvp\""));
    EXPECT_TRUE(Options().IsModified());
    EXPECT_TRUE(Echoed(from).filter("save_project_script").isEmpty()) << "no script after a failed save";
    EXPECT_EQ(ReadFile(locked + "/p.hvp"), project);
    EXPECT_EQ(ReadFile(locked + "/p.scr"), script);

    reporter->Clear();
    reporter->QueueAnswer(QMessageBox::Yes);
    // The Yes leads to another save, which fails in the locked folder, so the close is called off
    // and the changes are not lost.
    GetMainWin()->close();
    EXPECT_NE(GetMainWin(), nullptr) << "closing with Yes stays open";
}

// Opening checks the file first: a missing one changes nothing.
TEST_F(FrameProjectTest, OpeningAMissingProjectChangesNothing) {
    Change();
    const QString value = Options().GetXiPnrOptions().m_execPath.GetValue();
    const int from = TranscriptLines();
    EXPECT_FALSE(Impl().OpenProject(folder + "/none.hvp"));
    // The settings are changed, yet no question about saving comes up: the missing file ends the
    // command before that. The list is compared whole, so an extra message would fail.
    EXPECT_EQ(reporter->Texts(), QStringList({"Project file " + folder + "/none.hvp does not exist"}));
    EXPECT_EQ(Options().GetXiPnrOptions().m_execPath.GetValue(), value);
    EXPECT_TRUE(Echoed(from).isEmpty());
    EXPECT_EQ(Impl().GetRecentProjectCount(), 0);

    // From the recent list: the message, then the Open Project dialog.
    Impl().AddRecentProject(folder + "/gone.hvp");
    reporter->Clear();
    TRecordingFileChooser chooser;
    // The first recent entry is the missing file. No answer is queued, so the dialog that follows
    // counts as cancelled.
    Run(frame_cmd::kRecentProjectFirst);
    EXPECT_EQ(reporter->Texts(), QStringList({"Project file " + folder + "/gone.hvp does not exist"}));
    ASSERT_EQ(chooser.Requests().size(), 1);
    // Takes the first two words of the filter and leaves out its pattern.
    EXPECT_EQ(chooser.Requests()[0].filters.value(0).section(' ', 0, 1), "Halvaro Projects");
}

TEST_F(FrameProjectTest, SaveProjectAsProposesANameAndCancelKeepsTheProjectUnnamed) {
    TRecordingFileChooser chooser;
    // The project has no name yet, so a plain save turns into Save As and shows the dialog.
    Run(frame_cmd::kSaveProject);
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests()[0].title, "Save Workspace As");
    EXPECT_EQ(chooser.Requests()[0].fileName, "unsaved_project.hvp");
    EXPECT_EQ(chooser.Requests()[0].defaultSuffix, "hvp");
    EXPECT_EQ(chooser.Requests()[0].mode, TFileRequest::Mode::Save);
    EXPECT_EQ(Options().GetCurrentProject(), "");

    // With an output file set, the proposed name comes from its base name: out/top.edf gives
    // top.hvp, without the folder.
    Options().SetOutputFile(folder + "/out/top.edf", true);
    // A cancelled dialog counts as not saved, and callers can tell by the result.
    EXPECT_FALSE(Impl().SaveProjectAs());
    EXPECT_EQ(chooser.Requests()[1].fileName, "top.hvp");

    chooser.QueueAnswer({folder + "/top.hvp"});
    EXPECT_TRUE(Impl().SaveProjectAs());
    // The title shows the file name without its folder.
    EXPECT_EQ(GetMainWin()->windowTitle(), "Dravenor- Halvaro Grade 3 - top.hvp");
    QString first;
    ASSERT_TRUE(Impl().GetRecentProject(first, 0));
    EXPECT_EQ(first, folder + "/top.hvp");
}

// Run Script: the options follow the engine even when the script fails; a
// constraint file becomes the constraint file of the options.
TEST_F(FrameProjectTest, RunScriptReadsTheOptionsBackAndTakesAConstraintFile) {
    TRecordingFileChooser chooser;
    QFile failing(folder + "/fail.tcl");
    ASSERT_TRUE(failing.open(QIODevice::WriteOnly));
    // Tcl runs the first line before the second one fails, so the engine holds the new path when
    // the script ends in an error.
    failing.write("set xilinx_exec_path /opt/from/script\nerror boom\n");
    failing.close();
    chooser.QueueAnswer({failing.fileName()});
    Run(frame_cmd::kRunScript);
    EXPECT_EQ(Options().GetXiPnrOptions().m_execPath.GetValue(), "/opt/from/script");
    EXPECT_EQ(chooser.Requests()[0].filters.value(0).section(' ', 0, 1), "TCL Files");

    // The file is left empty, so its name is all that can tell it from a script.
    QFile constraints(folder + "/top.ctr");
    ASSERT_TRUE(constraints.open(QIODevice::WriteOnly));
    constraints.close();
    chooser.QueueAnswer({constraints.fileName()});
    Run(frame_cmd::kRunScript);
    EXPECT_EQ(Options().GetGlobalConOptions().m_constraintFile.GetValue(), constraints.fileName());
}

} // namespace
