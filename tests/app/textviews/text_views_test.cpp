/*
 * Works on a text view showing twelve numbered lines in a main window, and checks line selection,
 * file drops and word-wise cursor movement. SetUp() opens the file and keeps the document and its
 * first view; the tests then call the view or send it Qt events and look at the selection, the
 * caret, the messages or the files the host was asked to open. Line numbers in the selection calls
 * count from 1, while cursor positions count from 0.
 */
#include "app/gui_util/TRecordingMessageReporter.h"
#include "app/textviews/TController.h"
#include "app/textviews/THVREditDoc.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/TSECEdit.h"
#include "text_test_support.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

using namespace text_test;

namespace {

class TextViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = ScratchDir("views");
        QByteArray text;
        // Twelve lines that each end in a line feed give the model thirteen, the last one empty;
        // the tests count on both numbers.
        for (int i = 1; i <= 12; ++i)
            text += "line " + QByteArray::number(i) + "\n";
        doc = dynamic_cast<THVRDoc*>(host.documents.OpenDocumentFile(WriteFile(folder + "/top.vhd", text)));
        ASSERT_NE(doc, nullptr);
        view = doc->GetFirstTextView();
    }
    TextHost host;
    TRecordingMessageReporter reporter;
    QString folder;
    THVRDoc* doc = nullptr;
    THVRView* view = nullptr;
};

TEST_F(TextViewsTest, WholeLinesAreSelectedInEitherOrder) {
    ASSERT_TRUE(view->SelectLines(9, 5));
    EXPECT_EQ(view->selectedText(), "line 5\nline 6\nline 7\nline 8\nline 9\n");
    QList<int> lines;
    ASSERT_TRUE(view->GetHighlightedLines(lines));
    EXPECT_EQ(lines, QList<int>({5, 6, 7, 8, 9, 10})) << "the selection ends at the start of line 10";
    view->OnCmdMsg(text_cmd::kGetHighlightedLines, nullptr);
    EXPECT_EQ(reporter.Texts(), QStringList({"Highlighted Lines: 5 6 7 8 9 10"}));

    view->setCursorPosition(2, 3);
    lines.clear();
    ASSERT_TRUE(view->GetHighlightedLines(lines));
    EXPECT_EQ(lines, QList<int>({3})) << "without a selection, the caret's line";
    view->SelectLine(13);
    EXPECT_EQ(view->selectedText(), "") << "line 13 is the empty last line";
    EXPECT_FALSE(view->SelectLines(0, 2));
    EXPECT_EQ(view->GetTopLineNumber(), 1);
}

TEST_F(TextViewsTest, DroppedFilesGoToTheMainWindow) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder + "/a.v"), QUrl::fromLocalFile(folder + "/b.vhd")});
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Drag events of a scrolling widget arrive at its viewport, so they are sent there and not to
    // the view.
    QCoreApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    EXPECT_EQ(host.opened, QStringList({folder + "/a.v@-1", folder + "/b.vhd@-1"}));
    EXPECT_EQ(doc->GetModel()->GetLineCount(), 13) << "the text stays as it was";
}

TEST_F(TextViewsTest, WordWiseMovementFollowsTheWordRules) {
    doc->GetModel()->SetText(QStringLiteral("read c:/work/top.vhd;\nnext"));
    view->setCursorPosition(0, 5);
    // The path starts at column 5 and is 15 characters long, so one step to the right must land on
    // the ';' at column 20, past the ':', '/' and '.' inside it.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    QCoreApplication::sendEvent(view, &right);
    int line = 0;
    int column = 0;
    view->getCursorPosition(&line, &column);
    EXPECT_EQ(std::make_pair(line, column), std::make_pair(0, 20)) << "the path is one word";
    // The step back with Shift starts at column 20 and selects what it crosses.
    QKeyEvent select(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(view, &select);
    EXPECT_EQ(view->selectedText(), "c:/work/top.vhd");
}

} // namespace
