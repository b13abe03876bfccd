/*
 * Tests the transcript pane of the main window: which entries its context menu offers for the text
 * at the caret or in the selection, how a message line or a path leads to an opened source file,
 * and how keys, the mouse pointer and the clear command behave. The fixture writes a source file
 * whose lines carry their own numbers, so the text selected in the opened view tells which line
 * was reached. The tests report text first, then set the caret or the selection and build the menu
 * or call the controller, since both work from the current position in the view.
 */
#include "app/docview/CMdiClient.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/tcleval.h"
#include "app/textviews/LineMarkers.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TReportController.h"
#include "app/textviews/TSECEdit.h"
#include "text_windows.h"

#include <QDir>
#include <QKeyEvent>

namespace {

class TranscriptViewTest : public TextWindowsTest {
protected:
    void SetUp() override {
        TextWindowsTest::SetUp();
        QByteArray text;
        // Line n holds the text "line n", for n from 1 to 300, so a selected line names its own
        // number.
        for (int i = 1; i <= 300; ++i)
            text += "line " + QByteArray::number(i) + "\n";
        source = WriteSource("top.vhd", text.chopped(1));
        view = Doc()->GetReportView();
    }
    // Puts the caret on the transcript line that holds the text.
    void CaretOn(const QString& text) {
        // The search runs from the top and stops at the first line that contains the text, so the
        // text must not occur earlier in the transcript. Without a match the test is marked as
        // failed but goes on, with the caret where it was.
        const TSECEdit* model = view->GetModel();
        for (int line = 0; line < model->GetLineCount(); ++line)
            if (model->GetLineText(line).contains(text)) {
                view->setCursorPosition(line, 0);
                return;
            }
        ADD_FAILURE() << "no transcript line with " << text.toStdString();
    }
    QStringList ContextMenuOutline() {
        // The menu is built anew on each call, so the outline reflects the caret, the selection
        // and the Tcl variables of that moment.
        QMenu menu;
        EXPECT_TRUE(view->BuildContextMenu(menu));
        return MenuOutline(menu);
    }
    // Gives null when no child window is active, when the active one has another frame type or
    // when its view is no THVRView, so callers assert on the result before they use it.
    THVRView* OpenedView() {
        auto* frame = dynamic_cast<TMdiChildFrame*>(Frame()->GetMdiClient()->activeSubWindow());
        return frame ? dynamic_cast<THVRView*>(frame->GetActiveView()) : nullptr;
    }

    QString source;
    THVRReportView* view = nullptr;
};

TEST_F(TranscriptViewTest, AMessageLineOffersItsFileAtItsLineAndOpensItThere) {
    Report("\"" + source + "\", line 12: Error: x is not declared\nplain line\n");
    CaretOn("line 12:");
    // The comparison below starts at "View &Line Numbers"; entries above it in the menu are left
    // out of the check.
    const QStringList outline = ContextMenuOutline();
    const QString open = "Open file \"" + source + "\" at line 12";
    EXPECT_EQ(outline.mid(outline.indexOf("View &Line Numbers")),
              QStringList({"View &Line Numbers", "----", "&Save", "Save Command File", "----",
                           "Clear Transcript Window", "----", open, "Trace to &Corbel"}))
        << "no cross-probe tool is named: Corbel is the only trace item";
    Eval("set cross_probe_tool_name Quillet");
    EXPECT_TRUE(ContextMenuOutline().contains("Trace to Quillet"));
    Eval("set cross_probe_tool_name {}");

    QMenu menu;
    view->BuildContextMenu(menu);
    FindAction(menu, open)->trigger();
    THVRView* opened = OpenedView();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetDocument()->GetPathName(), source);
    EXPECT_EQ(opened->selectedText(), "line 12\n") << "the whole line is selected";

    CaretOn("plain line");
    EXPECT_FALSE(ContextMenuOutline().join('|').contains("Open file"))
        << "a line that is no message offers nothing";
}

TEST_F(TranscriptViewTest, ALineBeyondTheFileOpensAtItsLastLine) {
    Report("\"" + source + "\", line 500: Warning: far away\n");
    CaretOn("line 500:");
    view->GetController()->OnOpenFileAtLine();
    THVRView* opened = OpenedView();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->selectedText(), "line 300");
    int line = 0;
    int column = 0;
    opened->getSelection(&line, &column, &line, &column);
    EXPECT_EQ(line, 299);
}

TEST_F(TranscriptViewTest, DoubleClickingAMessageLineOpensItsFileAtTheLine) {
    Report("Info: reading\n\"" + source + "\", line 42: Error: syntax error\n");
    // The newline at the end of the report leaves an empty last line at count - 1, so the message
    // line stands at count - 2.
    const int line = view->GetModel()->GetLineCount() - 2;
    DoubleClick(view, PointOfLine(view, line, 3));
    THVRView* opened = OpenedView();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->selectedText(), "line 42\n");
}

TEST_F(TranscriptViewTest, ASelectedPathOffersToOpenThatFile) {
    Report("see " + source + " for the source\nand " + folder + " for the folder\n");
    // Two reported lines and the empty one after the final newline follow from here on, which puts
    // the line with the path at count - 3.
    const int pathLine = view->GetModel()->GetLineCount() - 3;
    // The path starts at column 4, after "see "; on the next line "and " is just as long, so the
    // folder starts at column 4 too.
    view->setSelection(pathLine, 4, pathLine, 4 + int(source.size()));
    EXPECT_TRUE(ContextMenuOutline().contains("Open file \"" + source + "\""));
    view->GetController()->OnOpenFileAtLine();
    ASSERT_NE(OpenedView(), nullptr);
    EXPECT_EQ(OpenedView()->GetDocument()->GetPathName(), source);

    view->setSelection(pathLine + 1, 4, pathLine + 1, 4 + int(folder.size()));
    EXPECT_FALSE(ContextMenuOutline().join('|').contains("Open file")) << "a folder is no file to open";
    view->setSelection(pathLine, 4, pathLine + 1, 2);
    EXPECT_FALSE(ContextMenuOutline().join('|').contains("Open file"))
        << "a selection over two lines names no file";
}

TEST_F(TranscriptViewTest, TypingChangesNothingAndEscapeDropsTheSelection) {
    Report("Info: keep me\n");
    const QString before = view->GetModel()->GetText();
    // With everything selected, a key that was let through would replace or delete the whole text,
    // so the comparison below could not miss it.
    view->selectAll(true);
    for (int key : {int(Qt::Key_A), int(Qt::Key_Backspace), int(Qt::Key_Tab), int(Qt::Key_Delete)}) {
        // A letter key carries its text as real typing does; the other keys are told by their code
        // alone.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_A ? QStringLiteral("a") : QString());
        QCoreApplication::sendEvent(view, &press);
    }
    EXPECT_EQ(view->GetModel()->GetText(), before);
    EXPECT_TRUE(view->hasSelectedText());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &escape);
    EXPECT_FALSE(view->hasSelectedText());
}

TEST_F(TranscriptViewTest, ThePointerIsTheHourglassWhileACommandRuns) {
    // The pointer shape is brought up to date by mouse moves, so a move without buttons is sent
    // before each look at the cursor.
    const auto move = [this] {
        QMouseEvent event(QEvent::MouseMove, QPointF(20, 20), view->viewport()->mapToGlobal(QPointF(20, 20)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    };
    move();
    const Qt::CursorShape normal = view->viewport()->cursor().shape();
    // Were the normal pointer already the hourglass, the checks below would pass without showing
    // any change.
    ASSERT_NE(normal, Qt::WaitCursor);
    SetCommandRunning();
    move();
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::WaitCursor);
    ClearCommandQueue();
    move();
    EXPECT_EQ(view->viewport()->cursor().shape(), normal) << "the previous pointer returns on the next move";
}

TEST_F(TranscriptViewTest, ClearTranscriptWindowEmptiesItAndItsMarkers) {
    Report("Error: one\n->two\n");
    CaretOn("->two");
    QMenu menu;
    view->BuildContextMenu(menu);
    FindAction(menu, "Clear Transcript Window")->trigger();
    EXPECT_EQ(view->GetModel()->GetText(), "");
    EXPECT_EQ(Doc()->GetModel()->GetMarkerCount(kMarkerError), 0);
    // The search covers every marker from the first line on, and -1 means that no line carries
    // one.
    EXPECT_EQ(view->GetModel()->FindNextMarkedLine(0, kAllMarkersMask), -1);
}

} // namespace
