/*
 * Restarts the frame within one process and checks what passes between the settings on disk, the
 * options in memory and the variables of the engine. The usual path is Start, a change, Close, and
 * then a look at the stored value or a second Start. The interpreter outlives the frame, so
 * variables left by one run meet the settings loaded by the next. Tests that count commands
 * install a recording environment that is a local object, so the previous one has to be put back
 * before the test ends.
 */
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/registry/AppProfile.h"
#include "app/textviews/TMDIReportWin.h"
#include "common/test_environment.h"
#include "frame_fixture.h"
#include "options/TAltPnrOptions.h"
#include "options/TOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TRuntimeOptions.h"
#include "options/TSessionOptions.h"
#include "options/TWindowOptions.h"
#include "options/TXiPnrOptions.h"

#include <QDir>
#include <QScreen>

namespace {

// The space makes the value show whether it stays whole in the settings file and in a Tcl command.
const QString kXilinxToolsPath = QStringLiteral("/opt/xi tools/bin");

} // namespace

TEST_F(FrameStartTest, FirstStartKeepsTheBuiltInSettings) {
    // Options of their own, apart from any frame, give the built-in values to compare with.
    const TOptions builtIn;
    THVRMainWin* frame = Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetOptionsBridge()->GetOptions(), frame->GetOptions());
    EXPECT_EQ(Options().GetXiPnrOptions().m_execPath.GetValue(),
              builtIn.GetXiPnrOptions().m_execPath.GetValue());
    EXPECT_EQ(Options().GetAltPnrOptions().m_execPath.GetValue(),
              builtIn.GetAltPnrOptions().m_execPath.GetValue());
    EXPECT_TRUE(Options().GetWindowOptions().IsSaveWin());
    EXPECT_EQ(Options().GetWizardMode(), builtIn.GetWizardMode());
    EXPECT_FALSE(Options().IsModified());
    // Nothing stored: the frame takes most of the screen, at its lower right.
    const QRect screen = frame->screen()->availableGeometry();
    // The sizes use integer division: a free area of 1920 by 1080 takes the 98 percent share and
    // gives 1881 by 1058.
    const int share = screen.height() < 1200 ? 98 : 80;
    EXPECT_EQ(frame->geometry().size(), QSize(screen.width() * share / 100, screen.height() * share / 100));
    EXPECT_EQ(frame->geometry().bottomRight(), screen.bottomRight());
    ASSERT_NE(frame->GetHistoryFrame(), nullptr);
    EXPECT_TRUE(frame->GetHistoryFrame()->isMaximized());
    EXPECT_TRUE(reporter->Messages().isEmpty()) << reporter->Texts().join('\n').toStdString();
}

TEST_F(FrameStartTest, ChangedSettingIsStoredAtCloseLoadedAtTheNextStartAndPushedOnce) {
    Start();
    Options().GetXiPnrOptions().m_execPath = kXilinxToolsPath;
    Close();
    // Read from the file on disk, so the value has really left the memory of the process.
    EXPECT_EQ(StoredValue("Xilinx PnR", "Exec Path"), kXilinxToolsPath);
    EXPECT_EQ(GetProfileString("WindowState", "SaveWin"), "0x00000001");
    EXPECT_FALSE(GetProfileString("WindowState", "WindowPos").isEmpty());

    Start();
    TXiPnrOptions& xilinx = Options().GetXiPnrOptions();
    EXPECT_EQ(xilinx.m_execPath.GetValue(), kXilinxToolsPath);
    EXPECT_FALSE(Options().IsModified());
    // The loaded value reached the engine at start-up.
    EXPECT_EQ(Eval("set xilinx_exec_path"), kXilinxToolsPath);
    const QString changed = QStringLiteral("/opt/xi tools 2/bin");
    xilinx.m_execPath = changed;
    // The recorder still runs every command, so the engine variable changes and can be read back
    // below.
    TRecordingMainWinEnvironment engine;
    TOptionEnvironment* previous = TOptionEnvironment::Install(&engine);
    xilinx.ApplyToEngine(false);
    // One command for the one changed path: the push sends a setting when the engine does not hold
    // its value yet.
    EXPECT_EQ(engine.Naming("xilinx_exec_path").size(), 1) << engine.commands.join('\n').toStdString();
    EXPECT_EQ(Eval("set xilinx_exec_path"), changed);
    // The engine holds it now: a second push sends nothing for it.
    engine.commands.clear();
    xilinx.ApplyToEngine(false);
    EXPECT_TRUE(engine.Naming("xilinx_exec_path").isEmpty()) << engine.commands.join('\n').toStdString();
    // The recorder is destroyed at the end of the test and must not stay installed.
    TOptionEnvironment::Install(previous);
}

TEST_F(FrameStartTest, StartUpAdoptsTheEngineValuesThatAreSet) {
    Start();
    // Taken before the restart, as the value that has to survive when its engine variable is
    // unset.
    const QString altera = Options().GetAltPnrOptions().m_execPath;
    Options().GetQuartusPnrOptions().m_execPath = QStringLiteral("/opt/quartus");
    // Values the engine holds before the read-back, as a start-up script
    // leaves them; the user settings hold no run-time group.
    Eval("set optimize_for delay; set quartus_exec_path {not set}; "
         "unset -nocomplain maxplusii_exec_path");
    // Closing leaves the interpreter as it is, so the next start finds these variables just as a
    // start-up script would have left them.
    Close();

    Start();
    TOptions& options = Options();
    // Set in the engine: adopted, and it becomes the default.
    EXPECT_NE(options.GetRuntimeOptions().BuildOptimizeArgs().indexOf("-delay"), -1)
        << options.GetRuntimeOptions().BuildOptimizeArgs().toStdString();
    // Unset or "not set": the loaded value stays.
    EXPECT_EQ(options.GetQuartusPnrOptions().m_execPath.GetValue(), "/opt/quartus");
    EXPECT_EQ(options.GetAltPnrOptions().m_execPath.GetValue(), altera);
    // Adopted values become defaults, so taking them over does not count as a change by the user.
    EXPECT_FALSE(options.IsModified());
}

// The engine starts with its own values; a saved setting that differs from
// them reaches the engine before the read-back, so it is not lost.
TEST_F(FrameStartTest, SavedSettingsSurviveTheEnginesOwnValues) {
    Start();
    Options().GetXiPnrOptions().m_execPath = kXilinxToolsPath;
    // Puts a rival value in the engine while the options hold another. If the next start read the
    // engine back before pushing, it would take this one.
    Eval("set xilinx_exec_path /engine/own/value");
    Close();

    Start();
    TXiPnrOptions& xilinx = Options().GetXiPnrOptions();
    EXPECT_EQ(xilinx.m_execPath.GetValue(), kXilinxToolsPath);
    EXPECT_EQ(Eval("set xilinx_exec_path"), kXilinxToolsPath);
    // The read-back made the loaded path the default, so a reset keeps it and does not return to
    // the built-in value.
    xilinx.m_execPath.ResetToDefault();
    EXPECT_EQ(xilinx.m_execPath.GetValue(), kXilinxToolsPath);
    EXPECT_FALSE(Options().IsModified());
}

TEST_F(FrameStartTest, CommandLinePercentageFollowsTheTranscriptSplit) {
    THVRMainWin* frame = Start();
    ASSERT_NE(frame->GetHistoryFrame(), nullptr);
    frame->GetHistoryFrame()->SetSplitPercentage(40.0f);
    // The 40 asked for may come out slightly different once the panes are laid out, so the later
    // checks compare with the share really reached.
    const double split = frame->GetHistoryFrame()->GetSplitPercentage();
    ASSERT_NEAR(split, 40.0, 1.0);
    Close();
    // The stored number has to match closely, while after a restart the layout may shift the share
    // by up to one point.
    EXPECT_NEAR(StoredValue("WindowState", "CommandLinePercentage").toDouble(), split, 0.01);

    frame = Start();
    EXPECT_NEAR(frame->GetHistoryFrame()->GetSplitPercentage(), split, 1.0);
    Close();

    // A share the command line could not be seen with comes back as 76.
    WriteProfileString("WindowState", "CommandLinePercentage", "97.000000");
    frame = Start();
    EXPECT_NEAR(frame->GetHistoryFrame()->GetSplitPercentage(), 76.0, 1.0);
}

TEST_F(FrameStartTest, WithSaveWinOffOnlyTheSwitchAndThePlaceAndRoutePathsAreKept) {
    Start();
    Options().GetWindowOptions().m_saveWin = false;
    Options().GetXiPnrOptions().m_execPath = kXilinxToolsPath;
    // Changed on purpose: its missing entry below shows that it was left out, not that it had
    // nothing to store.
    Options().GetSessionOptions().m_wizardMode = true;
    Close();
    // The switch itself is written even when it is off, or the next start could not know about it.
    EXPECT_EQ(GetProfileString("WindowState", "SaveWin"), "0x00000000");
    EXPECT_TRUE(GetProfileString("WindowState", "WindowPos").isEmpty());
    EXPECT_TRUE(GetProfileString(THVRMainWin::kBarStateKey, "State").isEmpty());
    EXPECT_TRUE(GetProfileString("System", "WizardMode").isEmpty());
    EXPECT_EQ(StoredValue("Xilinx PnR", "Exec Path"), kXilinxToolsPath);
}

TEST_F(FrameStartTest, BarStateIsSavedWithTheWindows) {
    Start();
    Close();
    EXPECT_FALSE(GetProfileString(THVRMainWin::kBarStateKey, "State").isEmpty());
}

TEST_F(FrameStartTest, OptionsReadBackAfterAConsoleCommand) {
    Start();
    // Sets the variable behind the back of the options; they learn of it through the message
    // below. Its last argument is 0 here, for a plain read-back.
    Eval("set xilinx_exec_path /typed/in/console");
    SendHvrMessage(GetMainWin(), hvr_msg::kOptionsFromTcl, 0, 0);
    EXPECT_EQ(Options().GetXiPnrOptions().m_execPath.GetValue(), "/typed/in/console");
}

TEST_F(FrameStartTest, WindowPlacementComesBack) {
    THVRMainWin* frame = Start();
    frame->setGeometry(30, 40, 700, 500);
    // Read back from the frame, as the window system may not grant exactly what was asked.
    const QRect placed = frame->geometry();
    Close();
    frame = Start();
    EXPECT_EQ(frame->geometry(), placed);
    EXPECT_FALSE(Options().IsModified());
}

TEST_F(FrameStartTest, WorkingDirectoryIsRestoredThroughTheEngine) {
    const QString start = QDir::currentPath();
    const QString folder = QString::fromStdString(halvaro_test::MakeScratchDir("work dir"));
    Start();
    // Moves the process without any engine command, so the close has a folder to store that the
    // engine was never told about.
    ASSERT_TRUE(QDir::setCurrent(folder));
    Close();
    // Goes back first, so that the folder found after the next start comes from the restore and
    // not from staying where it was.
    QDir::setCurrent(start);

    // Installed before the start, because the command to look for is sent during it.
    TRecordingMainWinEnvironment engine;
    TOptionEnvironment* previous = TOptionEnvironment::Install(&engine);
    Start();
    TOptionEnvironment::Install(previous);
    // The folder is resolved first, as the current path may be reported with symbolic links
    // already followed.
    EXPECT_EQ(QDir::currentPath(), QDir(folder).canonicalPath());
    EXPECT_EQ(engine.Naming("set_working_dir"), QStringList{"set_working_dir \"" + folder + "\""});
    QDir::setCurrent(start);
}

TEST_F(FrameStartTest, EndOfTheSessionKeepsTheSettingsWithoutQuestions) {
    Start();
    Options().GetXiPnrOptions().m_execPath = kXilinxToolsPath;
    // Stores the settings without a close by the user; an open frame is then left to TearDown.
    GetMainWin()->OnEndSession(true);
    EXPECT_EQ(StoredValue("Xilinx PnR", "Exec Path"), kXilinxToolsPath);
    EXPECT_TRUE(reporter->Messages().isEmpty());
}
