/*
 * Drives the Tcl console of the running main window with keys, mouse, drag and input-method
 * events, then compares the view, the output and the messages sent. The last line of the view is
 * the pending input and the lines above it are history, which may be recalled or copied but not
 * edited. ConsoleLines reads the view itself, while Lines gives the output, where a command that
 * ran appears behind "->". Comparing the two tells text that merely stands in the console from
 * text that was executed.
 */
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/running_app.h"
#include "app/textviews/TTCLView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <Qsci/qscicommandset.h>

namespace {

class ConsoleTest : public RunningAppTest {
protected:
    void TearDown() override {
        // A test that stood a proc in for the engine's clean_all gives the command back.
        Eval("if {[info commands console_test_clean_all] ne {}} {"
             "rename clean_all {}; rename console_test_clean_all clean_all}");
        RunningAppTest::TearDown();
    }
    // An empty input line counts as a line: after "puts hi" has run, the result is "puts hi" and
    // "".
    QStringList ConsoleLines() {
        QStringList lines;
        for (int i = 0; i < Console()->lines(); ++i)
            lines << Console()->LineText(i);
        return lines;
    }
    QString InputLine() { return Console()->LineText(Console()->LastLine()); }
    // The index of the last line equals the number of lines above it, so this returns the history
    // without the input.
    QStringList HistoryLines() { return ConsoleLines().mid(0, Console()->LastLine()); }

    // Two history lines recorded from elsewhere and a pending input typed after them.
    void StartWithHistory(const QString& pending) {
        Console()->clear();
        Console()->GetController()->Reset();
        Console()->GetController()->RecordConsoleCommand({"puts A1", "puts B2"});
        TypeText(pending);
    }
    // Where the view shows the line and column, in viewport coordinates.
    QPoint PointOf(int line, int column) {
        // Scintilla counts positions in bytes of the whole text, so line and column are converted
        // first.
        const long position = Console()->positionFromLineIndex(line, column);
        // The y coordinate given by Scintilla is the top edge of the line; 2 more pixels put the
        // point inside it.
        return QPoint(
            int(Console()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position)),
            int(Console()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)) + 2);
    }
    void SendMouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
        QWidget* viewport = Console()->viewport();
        // The last button argument is the set still held down, which for a release no longer
        // includes the button let go.
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
    // Opens the console's context menu over the point, triggers the entries
    // named (as far as they are enabled) and reports which entries were enabled.
    QStringList UseContextMenu(QPoint at, const QStringList& trigger) {
        QStringList enabled;
        // Showing the menu blocks in an event loop of its own, so the work on it is queued before
        // the event is sent and runs while the menu is open. Capturing locals by reference works
        // because sendEvent returns only after the menu has closed.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            // The enabled entries are collected before any is triggered, since a triggered entry
            // can change the state of the others. Triggering a disabled action does nothing in Qt.
            for (QAction* action : menu->actions())
                if (action->isEnabled() && !action->isSeparator())
                    enabled << action->text();
            for (QAction* action : menu->actions())
                if (trigger.contains(action->text()))
                    action->trigger();
            menu->close();
        });
        QWidget* viewport = Console()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &event);
        return enabled;
    }
};

TEST_F(ConsoleTest, EnterRunsTheLineAndLeavesAnEmptyInputLine) {
    TypeLine("puts hi");
    EXPECT_EQ(ConsoleLines(), QStringList({"puts hi", ""}));
    EXPECT_EQ(Lines(), QStringList({"->puts hi", "hi"}));
    ASSERT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).size(), 1);
    EXPECT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).first().lParam, 0);

    // The engine's own clean_all is set aside under another name, so typing it here cannot run it.
    // The command is recognised despite capitals and surrounding blanks, and the message then
    // carries 1 instead of 0.
    Eval("rename clean_all console_test_clean_all; proc clean_all {} {}");
    TypeLine("  CLEAN_ALL ");
    ASSERT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).size(), 2);
    EXPECT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl).last().lParam, 1);
}

// Nothing is echoed or run until the braces balance. The three lines then appear together in the
// order typed, so mid(3) below skips them.
TEST_F(ConsoleTest, IncompleteCommandsContinueOnTheNextLine) {
    TypeLine("proc p {} {");
    EXPECT_TRUE(Lines().isEmpty());
    TypeLine("return done");
    EXPECT_TRUE(Lines().isEmpty());
    TypeLine("}");
    EXPECT_EQ(Lines(), QStringList({"->proc p {} {", "->return done", "->}"}));
    TypeLine("p");
    EXPECT_EQ(Lines().mid(3), QStringList({"->p", "done"}));
}

// Enter on an empty line starts no busy period, but the options message is still sent and the view
// still gains a line.
TEST_F(ConsoleTest, EmptyInputRunsNothing) {
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_EQ(recorder.Of(hvr_msg::kBusy).size(), 0);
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
    // The oldest line has been reached, so this Up wraps round to the newest. It leaves the cursor
    // on "set h 2", which is why the Down that follows recalls that line.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(InputLine(), "set h 3");
    // Down copies the line the cursor stands on, then moves it down.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(InputLine(), "set h 2");
    // Page Up recalls the oldest line and Page Down the newest, wherever the cursor had got to.
    PressKey(Qt::Key_PageUp);
    EXPECT_EQ(InputLine(), "set h 1");
    PressKey(Qt::Key_PageDown);
    EXPECT_EQ(InputLine(), "set h 3");
    PressKey(Qt::Key_Down);
    EXPECT_EQ(InputLine(), "");
    // Recalling replaces the input line and adds none: three history lines and the input.
    EXPECT_EQ(Console()->lines(), 4);

    // From the input line itself the first Up only steps the cursor back.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(InputLine(), "");
    // The second Up recalls "set h 3". Running it appends a copy to the history, and the original
    // stays where it was.
    PressKey(Qt::Key_Up);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Lines().last(), "3");
    EXPECT_EQ(ConsoleLines(), QStringList({"set h 1", "set h 2", "set h 3", "set h 3", ""}));
}

TEST_F(ConsoleTest, KeysStayOnTheInputLine) {
    TypeLine("set k 1");
    TypeText("ab");
    // At column 0 a Backspace would join the input to the history line above, and Left would move
    // up into it. Both must do nothing here, and Tab must insert nothing.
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

    // With the caret after "ab", Backspace takes the "b" and typing adds "c", so editing works
    // again on the input line.
    Console()->setCursorPosition(Console()->LastLine(), 2);
    PressKey(Qt::Key_Backspace);
    TypeText("c");
    EXPECT_EQ(InputLine(), "ac");
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(InputLine(), "");
    EXPECT_EQ(ConsoleLines().first(), "set k 1");
}

TEST_F(ConsoleTest, AccentedTextIsAccepted) {
    TypeLine(QStringLiteral("puts \"d\u00e9j\u00e0/f\u00fcr.vhd\""));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("->puts \"d\u00e9j\u00e0/f\u00fcr.vhd\""),
                                    QStringLiteral("d\u00e9j\u00e0/f\u00fcr.vhd")}));
}

// The pending "abc" does not survive: the two recorded commands are followed by an empty input
// line. A command run with true as its second argument leaves the view as it was.
TEST_F(ConsoleTest, CommandsRunElsewhereAreRecordedAboveTheInput) {
    TypeText("abc");
    EXPECT_TRUE(ExecuteCommand("set m 1\nset m 2", false));
    EXPECT_EQ(ConsoleLines(), QStringList({"set m 1", "set m 2", ""}));
    EXPECT_TRUE(ExecuteCommand("set quietly 1", true));
    EXPECT_EQ(ConsoleLines(), QStringList({"set m 1", "set m 2", ""}));
    PressKey(Qt::Key_Up);
    EXPECT_EQ(InputLine(), "set m 2");
}

TEST_F(ConsoleTest, RecordedCommandsKeepAnUnfinishedCommandWhole) {
    TypeLine("set open {");
    EXPECT_TRUE(ExecuteCommand("set other 1", false));
    TypeLine("}");
    // The recorded command goes above the open "set open {", not between it and its closing brace.
    // The value is therefore the single line break between the braces.
    EXPECT_EQ(ConsoleLines(), QStringList({"set other 1", "set open {", "}", ""}));
    EXPECT_EQ(Eval("set open"), "\n");
}

TEST_F(ConsoleTest, PasteDropsEmptyLines) {
    TypeLine("set p 0");
    QApplication::clipboard()->setText("set p 1\n\nset p 2\n");
    PressKey(Qt::Key_V, Qt::ControlModifier);
    // The line break at the end of the clipboard text does not send the last line: "set p 2" waits
    // on the input line until Enter.
    EXPECT_EQ(ConsoleLines(), QStringList({"set p 0", "set p 1", "set p 2"}));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Eval("set p"), "2");
    EXPECT_EQ(Lines().filter("->"), QStringList({"->set p 0", "->set p 1", "->set p 2"}));
}

TEST_F(ConsoleTest, DoubleClickCopiesAHistoryLine) {
    TypeLine("set d 1");
    TypeLine("set d 2");
    const QPoint at = PointOf(0, 2);
    // A double click reaches a widget as press, release, double click, release, so the whole
    // sequence is sent.
    SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, at);
    SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, at);
    SendMouse(QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, at);
    EXPECT_EQ(ConsoleLines(), QStringList({"set d 1", "set d 2", "set d 1"}));
    // The line was copied to the input but not run, or d would be back at 1.
    EXPECT_EQ(Eval("set d"), "2");
}

TEST_F(ConsoleTest, NoKeyTheEditorBindsEditsAHistoryLine) {
    // With an empty clipboard the paste keys would have nothing to insert and would pass without
    // testing anything.
    QApplication::clipboard()->setText("pasted");
    struct Place {
        const char* name;
        int line;
        int from;
        int to;
    };
    // The caret on the second history line, a selection inside it, the caret
    // at the start of the input line.
    const Place places[] = {
        {"history caret", 1, 2, 2}, {"history selection", 1, 1, 4}, {"input start", 2, 0, 0}};
    for (QsciCommand* command : Console()->standardCommands()->commands()) {
        // A command can have two keys, and 0 means that the slot is not bound.
        for (int key : {command->key(), command->alternateKey()}) {
            if (key == 0)
                continue;
            for (const Place& place : places) {
                // Rebuilt for each key and place, because the key before may have changed the
                // input or added lines.
                StartWithHistory("set kept 1");
                Console()->setSelection(place.line, place.from, place.line, place.to);
                // The editor packs key and modifiers into one number, while a key event wants them
                // apart.
                QKeyEvent press(QEvent::KeyPress, key & ~Qt::KeyboardModifierMask,
                                Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
                QCoreApplication::sendEvent(Console(), &press);
                // Only the first two lines are compared: a key such as Enter may add history below
                // them, but these must stay as they were.
                EXPECT_EQ(HistoryLines().mid(0, 2), QStringList({"puts A1", "puts B2"}))
                    << command->description().toStdString() << " ("
                    << QKeySequence(key).toString().toStdString() << ") at " << place.name;
            }
        }
    }
    // Zooming is among the commands just sent, so the zoom is set back.
    Console()->zoomTo(0);
}

TEST_F(ConsoleTest, CuttingAHistoryLineAwayIsRefusedAndTheTypedCommandRuns) {
    TypeLine("set a 1");
    TypeText("set z 9");
    Console()->setCursorPosition(0, 2);
    // Ctrl+L is the editor's own key for cutting a line, pressed here with the caret in the
    // history. Enter then runs the input line, although the caret was not on it.
    PressKey(Qt::Key_L, Qt::ControlModifier);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(ConsoleLines(), QStringList({"set a 1", "set z 9", ""}));
    EXPECT_EQ(Lines().filter("->"), QStringList({"->set a 1", "->set z 9"}));
    EXPECT_EQ(Eval("set z"), "9");
}

TEST_F(ConsoleTest, ContextMenuEditsOnlyThePendingInput) {
    StartWithHistory("set m 1");
    Console()->setSelection(0, 0, 0, 4);
    // Cut and Delete are asked for but must be disabled over a history selection, so neither is
    // triggered.
    const QStringList onHistory = UseContextMenu(PointOf(0, 2), {"Cu&t", "Delete"});
    EXPECT_EQ(HistoryLines(), QStringList({"puts A1", "puts B2"}));
    EXPECT_TRUE(onHistory.contains("&Copy"));
    EXPECT_FALSE(onHistory.contains("Cu&t"));
    EXPECT_FALSE(onHistory.contains("Delete"));

    // Paste goes to the input line, without empty lines, wherever the menu opened.
    QApplication::clipboard()->setText("set m 2\n\nset m 3");
    UseContextMenu(PointOf(0, 2), {"&Paste"});
    // The first pasted line joins the pending text, giving "set m 1set m 2", and the last one
    // becomes the new input.
    EXPECT_EQ(ConsoleLines(), QStringList({"puts A1", "puts B2", "set m 1set m 2", "set m 3"}));

    // Columns 4 to 6 of "set m 3" cover "m ", so Delete leaves "set 3".
    Console()->setSelection(3, 4, 3, 6);
    const QStringList onInput = UseContextMenu(PointOf(3, 5), {"Delete"});
    EXPECT_TRUE(onInput.contains("Cu&t"));
    EXPECT_EQ(InputLine(), "set 3");
}

TEST_F(ConsoleTest, DroppedTextJoinsTheInputLine) {
    StartWithHistory("set d ");
    QMimeData data;
    data.setText("4");
    // The drop point lies on a history line on purpose: the text must still go to the input line.
    // Enter, move and drop are sent in the order of a real drag.
    const QPoint at = PointOf(0, 3);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Console()->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Console()->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Console()->viewport(), &drop);
    EXPECT_EQ(ConsoleLines(), QStringList({"puts A1", "puts B2", "set d 4"}));
}

TEST_F(ConsoleTest, MiddleClickPastesTheSelectionIntoTheInputLine) {
    // A separate selection clipboard exists only on some platforms, such as X11.
    if (!QApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "the platform has no selection clipboard";
    StartWithHistory("set s ");
    QApplication::clipboard()->setText("5", QClipboard::Selection);
    SendMouse(QEvent::MouseButtonPress, Qt::MiddleButton, PointOf(0, 3));
    SendMouse(QEvent::MouseButtonRelease, Qt::MiddleButton, PointOf(0, 3));
    EXPECT_EQ(ConsoleLines(), QStringList({"puts A1", "puts B2", "set s 5"}));
}

TEST_F(ConsoleTest, InputMethodTextGoesOnlyIntoTheInputLine) {
    StartWithHistory("set i ");
    Console()->setCursorPosition(0, 2);
    QInputMethodEvent onHistory;
    onHistory.setCommitString("x");
    QCoreApplication::sendEvent(Console(), &onHistory);
    // This looks only above the input. That the "x" was not diverted into the input line is shown
    // by the last check, where just the accented letter has been added.
    EXPECT_EQ(HistoryLines(), QStringList({"puts A1", "puts B2"}));
    Console()->MoveCaretToEnd();
    QInputMethodEvent onInput;
    onInput.setCommitString(QStringLiteral("\u00e9"));
    QCoreApplication::sendEvent(Console(), &onInput);
    EXPECT_EQ(InputLine(), QStringLiteral("set i \u00e9"));
}

TEST_F(ConsoleTest, ExitTypedHereClosesAfterTheCommand) {
    // Fetched before the command, because GetMainWin already returns null after it. The view
    // itself can still be read until the deferred deletion.
    TTCLView* console = Console();
    TypeLine("exit -force");
    EXPECT_EQ(GetMainWin(), nullptr);
    // The window goes only when control is back in the event loop.
    EXPECT_EQ(console->LineText(0), "exit -force");
    // No event loop runs in the test, so the deferred deletion is carried out by hand; the console
    // pointer must not be used after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(Frame(), nullptr);
}

} // namespace
