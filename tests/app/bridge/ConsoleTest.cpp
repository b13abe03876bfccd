/*
 * Drives the Tcl console by key presses and typed text, then compares what three places hold: the
 * console's own lines, the output transcript and the recorded messages. The last console line is
 * the input line and the ones above it are history, so many tests check both at once. In the
 * transcript a command appears behind "->", followed by its output. Text typed by a test goes
 * through the console, while Eval and ExecuteCommand run commands from outside it.
 */
#include "app/bridge/BridgeFixture.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/TTCLView.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>

namespace {

class ConsoleTest : public BridgeTest {
protected:
    QStringList ConsoleLines() {
        QStringList lines;
        for (int i = 0; i < Console()->lines(); ++i)
            lines << Console()->LineText(i);
        return lines;
    }
    // The input line is wherever the last line is, so its index grows with the history.
    QString InputLine() { return Console()->LineText(Console()->LastLine()); }
};

TEST_F(ConsoleTest, EnterRunsTheLineAndLeavesAnEmptyInputLine) {
    TypeLine("puts hi");
    EXPECT_EQ(ConsoleLines(), QStringList({"puts hi", ""}));
    EXPECT_EQ(Lines(), QStringList({"->puts hi", "hi"}));
    // The entered line sends one options message; its lParam is 0 for an ordinary command.
    ASSERT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).size(), 1);
    EXPECT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).first().lParam, 0);

    Eval("proc clean_all {} {}");
    // The entry differs from the name clean_all in case and in the blanks round it, yet the
    // message still carries 1.
    TypeLine("  CLEAN_ALL ");
    ASSERT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).size(), 2);
    EXPECT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).last().lParam, 1);
}

// An open brace holds the whole command back: nothing reaches the transcript until the closing
// brace, and then the three lines are echoed together.
TEST_F(ConsoleTest, IncompleteCommandsContinueOnTheNextLine) {
    TypeLine("proc p {} {");
    EXPECT_TRUE(Lines().isEmpty());
    TypeLine("return done");
    EXPECT_TRUE(Lines().isEmpty());
    TypeLine("}");
    EXPECT_EQ(Lines(), QStringList({"->proc p {} {", "->return done", "->}"}));
    TypeLine("p");
    // The first three entries are the echoes of the proc, so the call and its result start at
    // index 3.
    EXPECT_EQ(Lines().mid(3), QStringList({"->p", "done"}));
}

TEST_F(ConsoleTest, EmptyInputRunsNothing) {
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_EQ(recorder.Of(hvr_msg::kBusy).size(), 0);
    // Even an empty entry sends the options message, with both parameters 0, though no busy
    // message is sent as nothing runs.
    EXPECT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl),
              QList<RecordedMessage>({{hvr_msg::kOptionsFromTcl, 0, 0}}));
    EXPECT_EQ(ConsoleLines(), QStringList({"", ""}));
}

TEST_F(ConsoleTest, HistoryRecall) {
    TypeLine("set h 1");
    TypeLine("set h 2");
    TypeLine("set h 3");
    PressKey(Qt::Key_Up);
    EXPECT_EQ(InputLine(), "set h 3");
    PressKey(Qt::Key_Up);
    EXPECT_EQ(InputLine(), "set h 2");
    PressKey(Qt::Key_Up);
    EXPECT_EQ(InputLine(), "set h 1");
    // The oldest line has been reached, so one more Up wraps round to the newest.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(InputLine(), "set h 3");
    // Down copies the line the cursor stands on, then moves it down.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(InputLine(), "set h 2");
    // PageUp recalls the oldest history line and PageDown the newest, wherever the recall stood.
    PressKey(Qt::Key_PageUp);
    EXPECT_EQ(InputLine(), "set h 1");
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(InputLine(), "set h 3");
    PressKey(Qt::Key_Down);
    EXPECT_EQ(InputLine(), "");
    // A recall replaces the text of the input line and adds none: three history lines and the
    // input line make 4.
    EXPECT_EQ(Console()->lines(), 4);

    // From the input line itself the first Up only steps the cursor back.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(InputLine(), "");
    PressKey(Qt::Key_Up);
    PressKey(Qt::Key_Return);
    // Tcl's set returns the value, so a last transcript line of 3 proves that the recalled line
    // ran.
    EXPECT_EQ(Lines().last(), "3");
    EXPECT_EQ(ConsoleLines(), QStringList({"set h 1", "set h 2", "set h 3", "set h 3", ""}));
}

TEST_F(ConsoleTest, KeysStayOnTheInputLine) {
    TypeLine("set k 1");
    TypeText("ab");
    // At column 0 a Backspace could join the input to the history line above and a Left could move
    // onto it, so both must do nothing here; Tab must insert nothing.
    Console()->setCursorPosition(Console()->LastLine(), 0);
    PressKey(Qt::Key_Backspace);
    PressKey(Qt::Key_Left);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(InputLine(), "ab");
    EXPECT_EQ(Console()->CaretColumn(), 0);

    // On a history line, typing, Delete and Backspace change nothing.
    Console()->setCursorPosition(0, 3);
    TypeText("x");
    PressKey(Qt::Key_Delete);
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(ConsoleLines(), QStringList({"set k 1", "ab"}));

    // Column 2 is behind "ab": Backspace takes the b and the typed c makes "ac".
    Console()->setCursorPosition(Console()->LastLine(), 2);
    PressKey(Qt::Key_Backspace);
    TypeText("c");
    EXPECT_EQ(InputLine(), "ac");
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(InputLine(), "");
    EXPECT_EQ(ConsoleLines().first(), "set k 1");
}

TEST_F(ConsoleTest, AccentedTextIsAccepted) {
    // The escapes keep the accented letters independent of the encoding of the source file.
    TypeLine(QStringLiteral("puts \"d\u00e9j\u00e0/f\u00fcr.vhd\""));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("->puts \"d\u00e9j\u00e0/f\u00fcr.vhd\""),
                                    QStringLiteral("d\u00e9j\u00e0/f\u00fcr.vhd")}));
}

TEST_F(ConsoleTest, CommandsRunElsewhereAreRecordedAboveTheInput) {
    TypeText("abc");
    // With false the script is recorded, one history line for each of its lines, and the
    // half-typed "abc" gives way to an empty input line. With true, as below, the console stays as
    // it was.
    EXPECT_TRUE(ExecuteCommand("set m 1\nset m 2", false));
    EXPECT_EQ(ConsoleLines(), QStringList({"set m 1", "set m 2", ""}));
    EXPECT_TRUE(ExecuteCommand("set quietly 1", true));
    EXPECT_EQ(ConsoleLines(), QStringList({"set m 1", "set m 2", ""}));
    PressKey(Qt::Key_Up);
    EXPECT_EQ(InputLine(), "set m 2");
}

// A command from elsewhere goes above the pending lines, not between them, so the closing brace
// still completes the same command. The value is then just the line break between the two braces.
TEST_F(ConsoleTest, RecordedCommandsKeepAnUnfinishedCommandWhole) {
    TypeLine("set open {");
    EXPECT_TRUE(ExecuteCommand("set other 1", false));
    TypeLine("}");
    EXPECT_EQ(ConsoleLines(), QStringList({"set other 1", "set open {", "}", ""}));
    EXPECT_EQ(Eval("set open"), "\n");
}

TEST_F(ConsoleTest, PasteDropsEmptyLines) {
    TypeLine("set p 0");
    QApplication::clipboard()->setText("set p 1\n\nset p 2\n");
    PressKey(Qt::Key_V, Qt::ControlModifier);
    // The last pasted line becomes the input line and waits for Return; neither the empty line nor
    // the final line break leaves a line.
    EXPECT_EQ(ConsoleLines(), QStringList({"set p 0", "set p 1", "set p 2"}));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Eval("set p"), "2");
    EXPECT_EQ(Lines().filter("->"), QStringList({"->set p 0", "->set p 1", "->set p 2"}));
}

TEST_F(ConsoleTest, DoubleClickCopiesAHistoryLine) {
    TypeLine("set d 1");
    TypeLine("set d 2");
    Console()->setCursorPosition(0, 2);
    // The copy is called directly instead of sending a double click. It only fills the input line,
    // so d keeps the value 2.
    Console()->GetController()->CopyLineToInput(true, false);
    EXPECT_EQ(ConsoleLines(), QStringList({"set d 1", "set d 2", "set d 1"}));
    EXPECT_EQ(Eval("set d"), "2");
}

TEST_F(ConsoleTest, ExitTypedHereClosesAfterTheCommand) {
    // The pointer is fetched before the exit because the main window is unregistered right after
    // it, while the console's text is still read.
    TTCLView* console = Console();
    TypeLine("exit -force");
    EXPECT_EQ(GetMainWin(), nullptr);
    // The window goes only when control is back in the event loop.
    EXPECT_EQ(console->LineText(0), "exit -force");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(Frame(), nullptr);
}

} // namespace
