/*
 * Checks that the command executor, the Tcl channel output and the front-end notifications work
 * through an installed TCommandHost alone. A RecordingHost owns a Tcl interpreter and writes down
 * what it is told as lines of text, so a test can compare a whole sequence, its order included.
 * The fixture installs the host before a test and puts the former one back afterwards; the
 * executor finds it through that installation, not through an argument. Later tests cover commands
 * that ask for more commands while they run, and the guarded pointer to a transcript.
 */
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TConsoleRecorder.h"
#include "app/gui_util/TGuardedPtr.h"
#include "app/gui_util/TTranscriptSink.h"
#include "app/gui_util/TclChannels.h"
#include "app/gui_util/tcleval.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <tcl.h>

namespace {

class RecordingTranscript : public TTranscriptSink {
public:
    // Error text gets a prefix, so one list shows both the order and the kind of the texts.
    void AppendText(const QString& text, bool error) override { texts << (error ? "error " : "") + text; }
    void UpdateViews() override {}
    QStringList texts;
};

class RecordingConsole : public TConsoleRecorder {
public:
    // The lines are appended one by one, so the list does not show which call brought them.
    void RecordConsoleCommand(const QStringList& lines) override { recorded << lines; }
    QStringList recorded;
};

// A frame of the test's own: what the executor and the Tcl channels ask of
// the host, written down.
class RecordingHost : public TCommandHost {
public:
    // The interpreter belongs to the host, and the fixture makes a new host for each test, so
    // variables and commands made in one test do not reach the next.
    RecordingHost() : m_interp(Tcl_CreateInterp()) {}
    ~RecordingHost() override { Tcl_DeleteInterp(m_interp); }

    Tcl_Interp* GetInterp() const override { return m_interp; }
    TTranscriptSink* GetTranscript(bool) override { return &transcript; }
    TConsoleRecorder* GetConsole() override { return &console; }
    void WriteTranscript(const QString& text) override { calls << "write " + text; }
    LRESULT SendFrameMessage(unsigned message, WPARAM wParam, LPARAM lParam) override {
        calls << QStringLiteral("message %1 %2 %3").arg(message).arg(wParam).arg(lParam);
        return 0;
    }
    void SetStatusText(const QString& text) override { calls << "status " + text; }
    QString GetStatusText() const override { return QString(); }
    void UpdateTextViews() override { calls << "update views"; }
    void AddFileMessage(const QString& path, int line, const QString&) override {
        calls << QStringLiteral("file message %1 %2").arg(path).arg(line);
    }
    void RemoveFileMessages(const QString& path) override { calls << "forget " + path; }
    void AddInputFile(const QString& files, const QString& library, bool) override {
        calls << "input " + files + " in " + library;
    }
    void SetTechnologyFromLibrary(const QString& library) override { calls << "technology " + library; }
    void CloseFrame(bool force) override { calls << (force ? "close forced" : "close"); }

    RecordingTranscript transcript;
    RecordingConsole console;
    QStringList calls;

private:
    Tcl_Interp* m_interp;
};

class CommandHostTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = TCommandHost::Install(&host); }
    void TearDown() override { TCommandHost::Install(m_previous); }

    // The text SendFrameMessage writes for the busy message: wParam is 1 when work starts and 0
    // when it ends, and lParam is 0.
    static QString Busy(bool on) {
        return QStringLiteral("message %1 %2 0").arg(hvr_msg::kBusy).arg(on ? 1 : 0);
    }

    RecordingHost host;

private:
    TCommandHost* m_previous = nullptr;
};

TEST_F(CommandHostTest, TheExecutorNeedsNothingButItsHost) {
    EXPECT_TRUE(ExecuteCommand("set a 1\nset b 2", false));
    // Both lines are echoed with "->" before a result appears, and just the last result, 2, is
    // printed; the 1 from the first line is not.
    EXPECT_EQ(host.transcript.texts, QStringList({"->set a 1\n", "->set b 2\n", "2\n"}));
    EXPECT_EQ(host.console.recorded, QStringList({"set a 1", "set b 2"}));
    // The busy messages are the outer pair: on before the status first changes, off after it is
    // back to Ready.
    EXPECT_EQ(host.calls, QStringList({Busy(true), "status Starting command.", "update views", "status Ready",
                                       Busy(false)}));

    host.transcript.texts.clear();
    EXPECT_FALSE(ExecuteCommand("error boom", false));
    // The second text is the Tcl message "boom" with the recorder's error prefix, not the command
    // repeated.
    EXPECT_EQ(host.transcript.texts, QStringList({"->error boom\n", "error boom\n"}));

    host.transcript.texts.clear();
    host.calls.clear();
    EXPECT_TRUE(ExecuteCommand("set quiet 1", true));
    EXPECT_TRUE(host.transcript.texts.isEmpty());
    // A quiet command still marks the frame busy, but leaves the status line and the text views
    // alone.
    EXPECT_EQ(host.calls, QStringList({Busy(true), Busy(false)}));

    TCommandHost::Install(nullptr);
    EXPECT_FALSE(ExecuteCommand("set a 2", false)) << "no frame, nothing runs";
    TCommandHost::Install(&host);
}

TEST_F(CommandHostTest, TheTclChannelsAndCommandsReachTheFrameThroughTheHost) {
    // Starts at -1 so that the 0 below proves the channel set it.
    int error = -1;
    EXPECT_EQ(MsgChannelOutput(nullptr, "out\n", 4, &error), 4);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(NotifyGuiKey("optimize", "start"));
    // The last word is the library and the words before it are the files, as the "input" line
    // below shows.
    EXPECT_TRUE(NotifyGuiKey("analyze", "a.vhd b.vhd mylib"));
    EXPECT_TRUE(NotifyGuiKey("load_target_library", "ice40"));
    EXPECT_TRUE(NotifyGuiKey("pre_analyze", "a.vhd"));
    TclExit(true);
    // The optimize message carries its own number as wParam too: %1 stands twice, and one arg call
    // fills both places.
    EXPECT_EQ(
        host.calls,
        QStringList({"write out\n", QStringLiteral("message %1 %1 0").arg(hvr_msg::kOptimizeStart),
                     "input a.vhd b.vhd in mylib", "technology ice40", "forget a.vhd", "close forced"}));
}

// A command that asks the front end for work while it runs, as the engine's
// run_flow_page does: the work runs nested when the front end says so, with
// its real result, and requests queued meanwhile wait for the outer command.
int AskFrontEnd(ClientData nested, Tcl_Interp* interp, int argc, const char* argv[]) {
    // The scope has to stay alive across ExecuteCommand, since it is what lets the request run at
    // once. Without it, a request made while a command runs waits in the queue.
    std::unique_ptr<TNestedCommandScope> scope;
    if (nested)
        scope = std::make_unique<TNestedCommandScope>();
    const bool ok = ExecuteCommand(QString::fromUtf8(argv[argc - 1]), false);
    // A failure goes back as the value 0 together with TCL_OK. TCL_ERROR would abort the outer
    // script, and its later steps would not run.
    Tcl_SetObjResult(interp, Tcl_NewBooleanObj(ok));
    return TCL_OK;
}

TEST_F(CommandHostTest, WorkTheEngineAsksForRunsNestedWithItsRealResult) {
    // The client data serves as a yes or no flag here; it is tested for null and never
    // dereferenced.
    Tcl_CreateCommand(host.GetInterp(), "ask_nested", AskFrontEnd, reinterpret_cast<ClientData>(1), nullptr);
    Tcl_CreateCommand(host.GetInterp(), "ask_queued", AskFrontEnd, nullptr, nullptr);
    // The queued request runs after the outer script has finished, yet before ExecuteCommand
    // returns: the variable already holds both words when it is read.
    EXPECT_TRUE(
        ExecuteCommand("set order {}; ask_queued {lappend order queued}; lappend order outer", false));
    EXPECT_EQ(QString::fromUtf8(Tcl_GetVar(host.GetInterp(), "order", 0)), "outer queued");

    host.transcript.texts.clear();
    EXPECT_TRUE(ExecuteCommand("set order {}; set r [ask_nested {lappend order nested; error boom}]; "
                               "ask_queued {lappend order queued}; lappend order outer",
                               false));
    EXPECT_EQ(QString::fromUtf8(Tcl_GetVar(host.GetInterp(), "order", 0)), "nested outer queued");
    EXPECT_EQ(QString::fromUtf8(Tcl_GetVar(host.GetInterp(), "r", 0)), "0") << "the nested failure is seen";
    EXPECT_TRUE(host.transcript.texts.contains("->lappend order nested; error boom\n"));
    EXPECT_FALSE(IsCommandRunning());
    EXPECT_EQ(GetQueuedCommandCount(), 0);
}

// A queued request keeps its echo target only while that is alive.
TEST(GuardedPtr, ForgetsADeletedObjectAndKeepsOthers) {
    // Sink is a QObject as well, and the guard turns null once it is deleted. The plain transcript
    // further down is no QObject, and the guard still hands it back.
    class Sink : public QObject, public RecordingTranscript {};
    auto sink = std::make_unique<Sink>();
    const TGuardedPtr<TTranscriptSink> guarded(sink.get());
    EXPECT_EQ(guarded.Get(), sink.get());
    sink.reset();
    EXPECT_EQ(guarded.Get(), nullptr);

    RecordingTranscript plain;
    EXPECT_EQ(TGuardedPtr<TTranscriptSink>(&plain).Get(), &plain);
    EXPECT_EQ(TGuardedPtr<TTranscriptSink>(nullptr).Get(), nullptr);
}

} // namespace
