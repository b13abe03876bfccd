/*
 * Runs Tcl commands in the interpreter of a live main window and checks what they do to the
 * transcript, the engine log, the exit status, the frame's messages and the option calls. The
 * fixture puts a recording bridge on the frame, so option calls become strings that the tests
 * compare. Code() evaluates a script directly and gives Tcl's return code, with Result() for the
 * text left behind; ExecuteCommand() also echoes the command into the transcript. A forced or
 * confirmed exit takes the main window away, and the next call of Frame() supplies one again.
 */
#include "app/gui_util/TclChannels.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/running_app.h"
#include "app/textviews/THVRReportDoc.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"

#include <QCoreApplication>
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Records what the frame hands on to the option aggregate.
class RecordingOptionsBridge : public TFrameOptionsBridge {
public:
    // There is no aggregate behind the recorder: what the tests look at is the list of calls
    // alone.
    TOptions* GetOptions() override { return nullptr; }
    void SetTechnologyFromLibrary(const QString& library) override { calls << "library " + library; }
    void AddInputFile(const QString& files, const QString& library, bool quiet) override {
        // The flag prints as 0 or 1, so files "a.vhd b.vhd", library "mylib" and quiet false give
        // "add [a.vhd b.vhd] [mylib] 0".
        calls << QStringLiteral("add [%1] [%2] %3").arg(files, library).arg(quiet);
    }
    void ReadFromEngine() override { calls << "read back"; }
    QStringList calls;
};

class TclCommandsTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        Frame()->SetOptionsBridge(&options);
    }
    void TearDown() override {
        // An exit test may have closed the window already, so this asks GetMainWin(), which can
        // give null. The frame must let go of the bridge before the fixture, which owns it, is
        // destroyed.
        if (THVRMainWin* frame = GetMainWin())
            frame->SetOptionsBridge(nullptr);
        RunningAppTest::TearDown();
    }
    int Code(const QString& script) {
        // The length -1 lets Tcl measure the script up to its terminating null. Global evaluation
        // puts a plain "set x 1" among the global variables, where later commands find it.
        return Tcl_EvalEx(Frame()->GetInterp(), script.toUtf8().constData(), -1, TCL_EVAL_GLOBAL);
    }
    // Copies the text, so a later evaluation does not change what the caller holds.
    QString Result() { return QString::fromUtf8(Tcl_GetStringResult(Frame()->GetInterp())); }

    RecordingOptionsBridge options;
};

TEST_F(TclCommandsTest, StandardOutputAndErrorReachTheTranscript) {
    EXPECT_TRUE(ExecuteCommand("puts stdout out; puts stderr err", false));
    EXPECT_EQ(Lines(), QStringList({"->puts stdout out; puts stderr err", "out", "err"}));
    // Unbuffered, with the line feeds as written.
    Doc()->ClearTranscript();
    // Without a line feed the text stays an open line: "part" waits there until "ial" and its line
    // feed complete it to "partial".
    Eval("puts -nonewline stdout part");
    EXPECT_EQ(Doc()->PartialLine(), "part");
    Eval("puts stdout ial; puts stderr \"two\\nlines\"");
    EXPECT_EQ(Lines(), QStringList({"partial", "two", "lines"}));
    EXPECT_EQ(Eval("fconfigure stdout -buffering"), "none");
    EXPECT_EQ(Eval("fconfigure stderr -translation"), "lf");
}

// The transcript has no descriptor to hand to a child: the redirection is
// refused with Tcl's message, and nothing goes to descriptor 0 (standard input).
TEST_F(TclCommandsTest, ExecRedirectionToTheTranscriptIsRefusedNotMisdirected) {
    const QString input = QString::fromStdString(halvaro_test::MakeScratchDir("stdin")) + "/fd0";
    // Descriptor 0 is swapped for an empty file open for reading and writing, so output that
    // strays there leaves text to find. The duplicate keeps the real input for putting back.
    const int saved = ::dup(0);
    const int file = ::open(input.toUtf8().constData(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, 0);
    ::close(file);
    // Catch turns the refusal into a value, its code 1 followed by the message, so the script goes
    // on. Both values are checked only after descriptor 0 is restored, so a failed expectation
    // cannot leave it swapped.
    const QString out = Eval("list [catch {exec echo leaked >@stdout} message] $message");
    const QString err = Eval("list [catch {exec sh -c {echo leaked >&2} 2>@stderr} message] $message");
    ::dup2(saved, 0);
    ::close(saved);
    // Tcl names the channel by its own name, msg1 or msg2, and not by the stdout or stderr alias
    // used in the command.
    EXPECT_EQ(out, "1 {channel \"msg1\" wasn't opened for writing}");
    EXPECT_EQ(err, "1 {channel \"msg2\" wasn't opened for writing}");
    QFile leaked(input);
    ASSERT_TRUE(leaked.open(QIODevice::ReadOnly));
    EXPECT_EQ(leaked.readAll(), QByteArray());
}

TEST_F(TclCommandsTest, OutputAndResultsReachTheEngineLog) {
    const QString log = QString::fromStdString(halvaro_test::MakeScratchDir("log")) + "/engine.log";
    Eval(QStringLiteral("set log {%1}").arg(log));
    // One line gives both kinds of text: puts writes "logged" to the channel, and expr leaves 42
    // as the command's result.
    EXPECT_TRUE(ExecuteCommand("puts stdout logged; expr {6*7}", true));
    Eval("set log {}");
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("logged\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("42\n")) << text.toStdString();
}

TEST_F(TclCommandsTest, ExitArguments) {
    EXPECT_EQ(Code("exit -help"), TCL_OK);
    EXPECT_EQ(Lines(), QStringList({"exit ?-f[orce]?:",
                                    "\t-force without prompting (note your workspace will NOT be saved)"}));
    EXPECT_NE(GetMainWin(), nullptr);

    // Two words are refused before any question is asked: the reporter stays empty and the window
    // stays open.
    EXPECT_EQ(Code("exit a b"), TCL_ERROR);
    EXPECT_EQ(Result(), "wrong # args: should be \"exit ?-f[orce]?\"");
    EXPECT_NE(GetMainWin(), nullptr);
    EXPECT_TRUE(reporter->Texts().isEmpty());

    // Any other single word asks the usual question.
    reporter->QueueAnswer(QMessageBox::No);
    EXPECT_EQ(Code("exit -x"), TCL_OK);
    EXPECT_EQ(reporter->Texts(), QStringList({"Are you sure you want to exit?"}));
    EXPECT_NE(GetMainWin(), nullptr);

    // The prefix -f decides, whatever follows it, so -fxyz forces the exit just as -force does.
    for (const char* force : {"-f", "-force", "-fxyz"}) {
        reporter->Clear();
        Frame();
        EXPECT_EQ(Code(QStringLiteral("exit ") + force), TCL_OK);
        EXPECT_EQ(GetMainWin(), nullptr) << force;
        EXPECT_TRUE(reporter->Texts().isEmpty()) << force << reporter->Texts().join("|").toStdString();
        // Objects handed to deleteLater() wait for an event loop, which this test does not enter,
        // so they are deleted here before the next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A script's exit ends the script where it stands, through procedures and
// loops, and names the program's exit status; a declined exit goes on.
TEST_F(TclCommandsTest, ExitEndsTheScriptWithTheStatusItNames) {
    // The number and -force may come in either order: "exit -force 7" gives 7 and "exit 3 -force"
    // gives 3. Without a number the status is 0.
    struct Case {
        const char* script;
        int status;
        // True where -force is absent; a Yes must then be queued before the script runs, or the
        // exit would have no answer.
        bool asks;
    } cases[] = {
        {"exit -force 7; set ::ran 1", 7, false},
        {"proc leave {} {exit 3 -force}; foreach i {1 2} {leave; set ::ran 1}; set ::ran 2", 3, false},
        {"exit -force\nset ::ran 1", 0, false},
        {"exit 5\nset ::ran 1", 5, true},
        {"exit -force", 0, false},
    };
    for (const Case& c : cases) {
        reporter->Clear();
        if (c.asks)
            reporter->QueueAnswer(QMessageBox::Yes);
        // Fetched before the exit and used after it, because asking Frame() again once the window
        // has closed would bring up another one.
        Tcl_Interp* interp = Frame()->GetInterp();
        // With ran unset at the start, finding it later can only mean that a line after the exit
        // was run.
        Tcl_UnsetVar(interp, "ran", TCL_GLOBAL_ONLY);
        EXPECT_TRUE(ExecuteCommand(c.script, false)) << c.script;
        EXPECT_EQ(GetMainWin(), nullptr) << c.script;
        EXPECT_EQ(GetExitStatus(), c.status) << c.script;
        EXPECT_EQ(Tcl_GetVar(interp, "ran", TCL_GLOBAL_ONLY), nullptr)
            << c.script << ": a line after exit ran";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Tcl_Interp* interp = Frame()->GetInterp();
    Frame()->SetOptionsBridge(nullptr);
    // The last case that closed was a plain "exit -force", which left the status 0. The declined
    // "exit 4" must not replace it, and its script runs on to set ran.
    reporter->QueueAnswer(QMessageBox::No);
    EXPECT_TRUE(ExecuteCommand("exit 4; set ::ran 1", false));
    EXPECT_NE(GetMainWin(), nullptr);
    EXPECT_STREQ(Tcl_GetVar(interp, "ran", TCL_GLOBAL_ONLY), "1") << "the user kept the program";
    EXPECT_EQ(GetExitStatus(), 0) << "the status of the last exit that closed";
}

TEST_F(TclCommandsTest, NotifyGuiSendsTheFrameItsNotices) {
    // Key words match in either case. A browser word that names no known format falls back to the
    // general update, and report_delay without "start" counts as the end.
    struct Case {
        const char* command;
        unsigned message;
    } cases[] = {
        {"notify_gui optimize start", hvr_msg::kOptimizeStart},
        {"notify_gui OPTIMIZE stop", hvr_msg::kOptimizeEnd},
        {"notify_gui browser format_vhdl", hvr_msg::kVhdlRead},
        {"notify_gui browser format_VERILOG", hvr_msg::kVerilogRead},
        {"notify_gui browser format_Edif", hvr_msg::kEdifRead},
        {"notify_gui browser other", hvr_msg::kBrowserUpdate},
        {"notify_gui report_delay start", hvr_msg::kReportDelayStart},
        {"notify_gui report_delay", hvr_msg::kReportDelayEnd},
    };
    for (const Case& c : cases) {
        recorder.messages.clear();
        EXPECT_EQ(Code(c.command), TCL_OK) << c.command;
        // Exactly one notice per command; the test stops here otherwise, as first() needs a list
        // that is not empty.
        ASSERT_EQ(recorder.messages.size(), 1) << c.command;
        EXPECT_EQ(recorder.messages.first(), (RecordedMessage{c.message, c.message, 0})) << c.command;
    }
}

TEST_F(TclCommandsTest, NotifyGuiHandsFilesAndLibrariesToTheOptions) {
    // With several words the last one is the library and the others stay together as the files. A
    // single word is a file, and the library becomes "work".
    EXPECT_EQ(Code("notify_gui analyze a.vhd b.vhd mylib"), TCL_OK);
    EXPECT_EQ(Code("notify_gui analyze a.vhd"), TCL_OK);
    EXPECT_EQ(Code("notify_gui load_target_library xc4000e"), TCL_OK);
    EXPECT_EQ(options.calls,
              QStringList({"add [a.vhd b.vhd] [mylib] 0", "add [a.vhd] [work] 0", "library xc4000e"}));

    // The message is planted first, so the null below shows that pre_analyze dropped what was kept
    // for that file.
    Frame()->AddFileMessage("top.vhd", 3, "Error, x");
    EXPECT_EQ(Code("notify_gui pre_analyze top.vhd"), TCL_OK);
    EXPECT_EQ(Frame()->GetFileMessages("top.vhd"), nullptr);
}

TEST_F(TclCommandsTest, NotifyGuiRejectsUnknownKeys) {
    // Leaves a result from before, to show that a rejected key empties it. TCL_STATIC lets Tcl
    // keep the pointer, which is fine for a literal.
    Tcl_SetResult(Frame()->GetInterp(), const_cast<char*>("stale"), TCL_STATIC);
    EXPECT_EQ(Code("notify_gui frob"), TCL_ERROR);
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(Code("notify_gui"), TCL_ERROR);
    EXPECT_EQ(Code("notify_gui -_id_"), TCL_OK);
    EXPECT_FALSE(Result().isEmpty());
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(TclCommandsTest, GuiVariablesAreSet) {
    EXPECT_EQ(Eval("set gui_mode"), "1");
    EXPECT_EQ(get_global_boolean("interactive_gui"), 1);
}

TEST_F(TclCommandsTest, OptionsAreReadBackAfterEngineCommands) {
    // The script touches no option, yet the bridge is told to read back, and just once for the
    // whole command.
    Eval("gui_eval set x 1");
    EXPECT_EQ(options.calls, QStringList({"read back"}));
}

} // namespace
