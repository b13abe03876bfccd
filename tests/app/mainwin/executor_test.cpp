/*
 * Runs commands through the front end's executor and checks what each request leaves behind:
 * echoed lines, results, busy messages, status text and the queue. Requests come by direct call,
 * as key presses posted to the console, or from Tcl through gui_eval. One that arrives while
 * another runs is queued and carried out after it, with its own echo and busy period. The
 * fixture's recorder keeps the messages that were sent, which is how the tests see the order of
 * busy on (1) and busy off (0).
 */
#include "app/gui_util/UpdatePump.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/running_app.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TTCLView.h"
#include "engine/api/zorovure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>

namespace {

// The notify callback is a plain function and cannot carry state, so the events are collected
// here. The list outlives a test and has to be cleared before each use.
QList<int> g_notifyEvents;

void RecordNotify(vorta_notify_event event, void*, int, int) {
    g_notifyEvents.append(event);
}

// A long engine command: pumps events the way the engine does while it works.
int TestPumpCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
    // argc counts the command name too, so an argument is present from 2 upwards. Without one the
    // command lasts 100 ms.
    const int milliseconds = argc > 1 ? std::atoi(argv[1]) : 100;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        // Key presses posted earlier reach the console here, while the command is still running.
        // Without this call they would arrive after it and the queue would not be tested.
        UpdatePump();
        QThread::msleep(2);
    }
    // TCL_STATIC tells Tcl that the text stays valid, so it neither copies nor frees the literal.
    // The cast is there because the function takes a non-const pointer.
    Tcl_SetResult(interp, const_cast<char*>("pumped"), TCL_STATIC);
    return TCL_OK;
}

class ExecutorTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        Tcl_CreateCommand(Frame()->GetInterp(), "test_pump", &TestPumpCmd, nullptr, nullptr);
        // Each proc returns the whole list so far: after a and b the result is "a b", and a second
        // evaluation would show as extra letters.
        Eval("set ::calls {}; proc a {} {lappend ::calls a}; proc b {} {lappend ::calls b}");
    }

    QList<WPARAM> BusySequence() {
        QList<WPARAM> sequence;
        for (const RecordedMessage& m : recorder.Of(hvr_msg::kBusy))
            sequence << m.wParam;
        return sequence;
    }

    // The events are posted, not sent, so they wait until something pumps the event loop. Qt owns
    // and deletes a posted event. The Return at the end is what hands the line over.
    void PostLine(const QString& text) {
        for (QChar c : text)
            QCoreApplication::postEvent(Console(),
                                        new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)));
        QCoreApplication::postEvent(Console(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    }
};

TEST_F(ExecutorTest, EchoesEachLineAndEvaluatesTheTextOnce) {
    EXPECT_TRUE(ExecuteCommand("a\n\nb\n", false));
    // Every line is echoed, the empty one too, but the final line feed adds no echo. The result of
    // the whole text appears once, so the "a" returned by the first line is not shown.
    EXPECT_EQ(Lines(), QStringList({"->a", "->", "->b", "a b"}));
    EXPECT_EQ(Eval("set ::calls"), "a b");
    EXPECT_EQ(BusySequence(), QList<WPARAM>({1, 0}));
    EXPECT_EQ(Frame()->GetStatusText(0), "Ready");

    // A text that is only valid as a whole proves one evaluation.
    EXPECT_TRUE(ExecuteCommand("set braced {\nx\n}", false));
    EXPECT_EQ(Eval("set braced"), "\nx\n");
}

TEST_F(ExecutorTest, ResultsOfDirCommandsAreNotEchoed) {
    // The first two names have "dir" in them, in small and in capital letters, and lose their
    // result. "ir" is shorter than the word looked for and keeps it.
    Eval("proc listdir {} {return listing}; proc showDIR {} {return listing}; proc ir {} {return short}");
    for (const char* command : {"listdir", "showDIR"}) {
        Doc()->ClearTranscript();
        EXPECT_TRUE(ExecuteCommand(command, false));
        EXPECT_EQ(Lines(), QStringList({QStringLiteral("->") + command})) << command;
    }
    Doc()->ClearTranscript();
    EXPECT_TRUE(ExecuteCommand("ir", false));
    EXPECT_EQ(Lines(), QStringList({"->ir", "short"}));
}

// The engine prints an error and hands it back as the command's result (an
// interrupt does): the transcript shows it once. A different result still shows.
TEST_F(ExecutorTest, AnErrorTheEnginePrintedShowsOnce) {
    struct Case {
        const char* command;
        QStringList lines;
    } cases[] = {
        {"util_print_line {Error: Interrupted by user}; error {Error: Interrupted by user}",
         {"->util_print_line {Error: Interrupted by user}; error {Error: Interrupted by user}",
          "Error: Interrupted by user"}},
        {"util_print_line {Error: one}; error {Error: two}",
         {"->util_print_line {Error: one}; error {Error: two}", "Error: one", "Error: two"}},
        {"error {Error: alone}", {"->error {Error: alone}", "Error: alone"}},
    };
    // Stands in for an engine command that prints: its text reaches the transcript before the
    // error result does, which is the order the duplicate check has to handle.
    Eval("proc util_print_line {text} {puts $text}");
    for (const Case& c : cases) {
        Doc()->ClearTranscript();
        // All three commands end in an error, so the request fails whether or not the message is
        // shown a second time.
        EXPECT_FALSE(ExecuteCommand(c.command, false));
        EXPECT_EQ(Lines(), c.lines) << c.command;
    }
}

TEST_F(ExecutorTest, CdCommandsNotifyTheEngine) {
    vorta_register_notify(&RecordNotify);
    const std::string here = QDir::currentPath().toStdString();
    struct Case {
        const char* command;
        bool notifies;
    } cases[] = {{"cd .", true}, {"CD .", true}, {"Cd .", true}, {"c", false}, {"set x cd", false}};
    // Tcl tells capital from small letters, so CD and Cd need procs of their own that pass their
    // arguments on to cd. The proc c exists so that a command shorter than "cd" succeeds too.
    Eval("proc CD {args} {cd {*}$args}; proc Cd {args} {cd {*}$args}; proc c {} {}");
    for (const Case& c : cases) {
        g_notifyEvents.clear();
        ExecuteCommand(c.command, true);
        EXPECT_EQ(g_notifyEvents.contains(VORTA_NOTIFY_CWD_CHANGED), c.notifies) << c.command;
    }
    // The engine would otherwise go on calling the recorder in later tests.
    vorta_unregister_notify(&RecordNotify);
    // The directory belongs to the whole process. The commands go to "." and so leave it as it
    // was.
    EXPECT_EQ(QDir::currentPath().toStdString(), here);
}

TEST_F(ExecutorTest, QuietRequestsSendBusyButEchoNothing) {
    // A text no command would set: if it is still there afterwards, the quiet request did not
    // write "Ready".
    Frame()->SetStatusText(0, "untouched");
    EXPECT_TRUE(ExecuteCommand("set quiet 5", true));
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_EQ(BusySequence(), QList<WPARAM>({1, 0}));
    EXPECT_EQ(Frame()->GetStatusText(0), "untouched");
    EXPECT_EQ(Eval("set quiet"), "5");
}

// Counts the idle-update messages that reach it, as every window below the frame gets them.
class IdleUpdateCounter : public QWidget {
public:
    using QWidget::QWidget;
    bool event(QEvent* e) override {
        // The type is compared before the cast, because other kinds of events pass through here
        // too and are no THVRMessageEvent.
        if (e->type() == THVRMessageEvent::EventType() &&
            static_cast<THVRMessageEvent*>(e)->Message() == hvr_msg::kIdleUpdateCmdUi)
            ++count;
        return QWidget::event(e);
    }
    int count = 0;
};

// A stream of quick requests refreshes the command states once, when the
// event loop turns, and they then show the frame idle.
TEST_F(ExecutorTest, QuickRequestsRefreshTheCommandStatesOnceTheEventLoopTurns) {
    auto* counter = new IdleUpdateCounter(Frame());
    // Refreshes still waiting from the set-up are let through first, so that the count starts from
    // a settled state.
    QCoreApplication::processEvents();
    counter->count = 0;
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(ExecuteCommand(QStringLiteral("set streamed %1").arg(i), false));
    EXPECT_EQ(counter->count, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter->count, 1);
    EXPECT_FALSE(Frame()->GetAction(frame_cmd::kInterrupt)->isEnabled());
    // Twenty requests with one busy on and one busy off each make 40 messages.
    EXPECT_EQ(BusySequence().size(), 40) << "each request still has its own busy period";
    delete counter;
}

// The transcript holds each echo at once; its view catches up with a stream
// of quick requests once, when the event loop turns.
TEST_F(ExecutorTest, QuickRequestsUpdateTheTextViewsOnceTheEventLoopTurns) {
    THVRReportView* view = Doc()->GetReportView();
    ASSERT_NE(view, nullptr);
    Doc()->ClearTranscript();
    QCoreApplication::processEvents();
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(ExecuteCommand(QStringLiteral("set streamed %1").arg(i), false));
    // Each request adds an echo and a result, 40 lines in all. The last request has indexes 38 and
    // 39, while the view still shows none of them.
    EXPECT_EQ(Lines().size(), 40);
    EXPECT_EQ(Lines().value(38), "->set streamed 19");
    EXPECT_EQ(view->GetShownLineCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetShownLineCount(), 40);
    EXPECT_EQ(view->text(39), "19\n");
}

TEST_F(ExecutorTest, LinesTypedDuringALongCommandRunAfterItInOrder) {
    PostLine("puts one");
    PostLine("puts two");
    PostLine("puts three");
    // The three posted lines come in while this command pumps. They wait in the queue until it has
    // finished, so "pumped" stands before the first of their echoes.
    TypeLine("test_pump 200");

    EXPECT_EQ(Lines(), QStringList({"->test_pump 200", "pumped", "->puts one", "one", "->puts two", "two",
                                    "->puts three", "three"}));
    // Four complete periods: a queued request starts its own after the previous one has ended, so
    // they do not nest.
    EXPECT_EQ(BusySequence(), QList<WPARAM>({1, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(GetQueuedCommandCount(), 0);
    EXPECT_FALSE(IsCommandRunning());
    EXPECT_EQ(Frame()->GetBusyCount(), 0);
}

TEST_F(ExecutorTest, RequestsArrivingWhileOneRunsAreQueuedAsSuccess) {
    // gui_eval is called in the middle of a running request. It is queued and returns an empty
    // result at once, which is the {} between outer-start and outer-end; its own entry comes last.
    Eval("proc nested {} {lappend ::order outer-start; "
         "lappend ::order [gui_eval lappend ::order queued]; lappend ::order outer-end}");
    Eval("set ::order {}");
    EXPECT_TRUE(ExecuteCommand("nested", false));
    EXPECT_EQ(Eval("set ::order"), "outer-start {} outer-end queued");
    EXPECT_EQ(Lines().filter("->"), QStringList({"->nested", "->lappend ::order queued"}));
    EXPECT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).size(), 1);
}

TEST_F(ExecutorTest, FunctionTimerLineFollowsTheQueuedRequests) {
    set_global_boolean("debug_function_timer", 1);
    // A percent sign followed by a letter must come through unchanged, both in the output and in
    // the timer line that quotes the command.
    PostLine("puts 100%S");
    TypeLine("test_pump 60");
    // Switched off before the checks, so that a failed assertion cannot leave the timer on for
    // other tests.
    set_global_boolean("debug_function_timer", 0);
    const QStringList lines = Lines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.indexOf("100%S"), lines.size() - 3);
    // The queue is worked off before the first request writes its timer line, so that line comes
    // last, after the one for the queued command.
    EXPECT_EQ(lines.last(), "Info: It took 00:00:00 to execute command \"test_pump 60\"");
    EXPECT_EQ(lines.at(lines.size() - 2), "Info: It took 00:00:00 to execute command \"puts 100%S\"");
}

TEST_F(ExecutorTest, CommandListStopsAtTheFirstFailure) {
    // An empty list counts as success and sends no message at all, not even a busy period.
    EXPECT_TRUE(ExecuteCommands({}, false));
    EXPECT_TRUE(recorder.messages.isEmpty());

    Eval("catch {unset listed}");
    // The second command fails, so the third is not run: the variable stays 1 and no echo of the
    // third appears.
    EXPECT_FALSE(ExecuteCommands({"set listed 1", "error boom", "set listed 3"}, false));
    EXPECT_EQ(Eval("set listed"), "1");
    EXPECT_EQ(Lines(), QStringList({"->set listed 1", "1", "->error boom", "boom"}));
    EXPECT_EQ(MarkersOf("boom"), 1u << kMarkerError);
    // The list has one busy period around all its commands, not one for each.
    EXPECT_EQ(BusySequence(), QList<WPARAM>({1, 0}));
    EXPECT_TRUE(ExecuteCommands({"set listed 7"}, true));
}

TEST_F(ExecutorTest, ACommandThatClosesTheFrameEndsCleanly) {
    // A request is queued, then the frame is closed by force, and then the proc still returns a
    // result. Neither the queued text nor "closed" reaches the transcript.
    Eval("proc closer {} {gui_eval puts queued; exit -f; return closed}");
    // Taken while the main window exists, since the transcript is read after the window has gone
    // from GetMainWin.
    const TSECReportEdit* model = Doc()->GetModel();
    EXPECT_TRUE(ExecuteCommand("closer", false));
    EXPECT_EQ(GetMainWin(), nullptr);
    EXPECT_EQ(THVRAppl::GetExitFlag(), 1);
    // No busy-off without a frame, and the queued request is dropped.
    EXPECT_EQ(BusySequence(), QList<WPARAM>({1}));
    EXPECT_EQ(GetQueuedCommandCount(), 0);
    ASSERT_EQ(model->GetReportLineCount(), 1);
    EXPECT_EQ(model->GetLine(0).text, "->closer");
    EXPECT_FALSE(IsCommandRunning());
    EXPECT_EQ(ExecuteCommand("puts nobody", false), false);
    // Carries out the deletions that the close put off. The model pointer is not used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(Frame(), nullptr);
}

TEST_F(ExecutorTest, ExitWithoutForceAsksFirst) {
    // The answer is queued before the command, because the question is put while the command runs.
    // With No the frame stays, yet the command counts as successful.
    reporter->QueueAnswer(QMessageBox::No);
    EXPECT_TRUE(ExecuteCommand("exit", false));
    EXPECT_NE(GetMainWin(), nullptr);
    EXPECT_EQ(reporter->Texts(), QStringList({"Are you sure you want to exit?"}));

    reporter->QueueAnswer(QMessageBox::Yes);
    EXPECT_TRUE(ExecuteCommand("exit", false));
    EXPECT_EQ(GetMainWin(), nullptr);
}

TEST_F(ExecutorTest, EngineRunsCommandsThroughTheFrontEnd) {
    // The words are joined with one blank: braces of the caller are gone.
    EXPECT_EQ(Eval("gui_eval set joined {x y}"), "wrong # args: should be \"set varName ?newValue?\"");
    // Eval is no request of the executor, so nothing is running when gui_eval is called. It is
    // carried out at once and hands back the real result instead of an empty one.
    EXPECT_EQ(Eval("gui_eval set joined x"), "x");
    EXPECT_EQ(Lines(), QStringList({"->set joined x y", "wrong # args: should be \"set varName ?newValue?\"",
                                    "->set joined x", "x"}));
    EXPECT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).size(), 2);
    EXPECT_EQ(BusySequence(), QList<WPARAM>({1, 0, 1, 0}));
}

TEST_F(ExecutorTest, EngineCommandsWithoutWordsRunNothing) {
    EXPECT_EQ(Eval("gui_eval"), "");
    EXPECT_TRUE(Lines().isEmpty());
    // The message goes out even without words; it is the echo and the busy period that are left
    // out.
    EXPECT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).size(), 1);
    EXPECT_TRUE(recorder.Of(hvr_msg::kBusy).isEmpty());
}

} // namespace
