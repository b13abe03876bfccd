/*
 * Turns Qt's events on the console into calls on its controller and leaves to the editor what the
 * controller declines. A key reaches QScintilla when HandleKey answers FALSE, input-method text
 * when MayInsertText answers TRUE. Left and middle clicks go to the controller, which can reach
 * the editor's own handling through BaseMousePress and BaseMouseRelease. The editing helpers work
 * through the selection, so they move the caret as they change the text.
 */
#include "app/textviews/TTCLView.h"

#include "app/textviews/THVRReportDoc.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <Qsci/qscicommandset.h>

TTCLView::TTCLView(QWidget* parent) : THVRView(parent) {
    setAutoIndent(false);
}

// TTCLView::GetController() casts to TTCLController without a check, so the object made here must
// be of that type.
std::unique_ptr<TController> TTCLView::CreateController() {
    return std::make_unique<TTCLController>(this);
}

TSECEdit* TTCLView::GetModel() const {
    const THVRReportDoc* doc = GetDocument();
    return doc ? doc->GetConsoleModel() : nullptr;
}

// QScintilla's text() includes the line end; it is cut here so that sizes taken from this text are
// columns on the line. Trailing blanks stay.
QString TTCLView::LineText(int line) const {
    QString value = text(line);
    while (value.endsWith(QLatin1Char('\n')) || value.endsWith(QLatin1Char('\r')))
        value.chop(1);
    return value;
}

int TTCLView::CaretLine() const {
    int line = 0;
    int column = 0;
    getCursorPosition(&line, &column);
    return line;
}

int TTCLView::CaretColumn() const {
    int line = 0;
    int column = 0;
    getCursorPosition(&line, &column);
    return column;
}

// The input line is the last line: its end is the end of the text.
void TTCLView::MoveCaretToEnd() {
    SendScintilla(SCI_GOTOPOS, SendScintilla(SCI_GETLENGTH));
}

// Only the characters go; the line end before them stays, so the number of lines and the history
// above are unchanged.
void TTCLView::ClearInputLine() {
    const int last = LastLine();
    if (lineLength(last) > 0) {
        setSelection(last, 0, last, static_cast<int>(LineText(last).size()));
        removeSelectedText();
    }
    MoveCaretToEnd();
}

void TTCLView::RemoveLine(int line) {
    if (line < LastLine())
        setSelection(line, 0, line + 1, 0);
    else if (line > 0)
        setSelection(line - 1, static_cast<int>(LineText(line - 1).size()), line,
                     static_cast<int>(LineText(line).size()));
    else
        setSelection(0, 0, 0, static_cast<int>(LineText(0).size()));
    removeSelectedText();
}

void TTCLView::ForgetUndo() {
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

QsciCommand* TTCLView::BoundCommand(const QKeyEvent* e) {
    // Text without a key code (an input method's) runs no command; 0 is also
    // what an unbound command answers.
    if (e->key() == 0 || e->key() == Qt::Key_unknown)
        return nullptr;
    // The modifiers the editor itself tells keys apart by.
    const Qt::KeyboardModifiers modifiers =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The keypad modifier is masked off above; left in, it would make the sum differ from the key
    // of a bound command.
    return standardCommands()->boundTo(e->key() | static_cast<int>(modifiers));
}

void TTCLView::keyPressEvent(QKeyEvent* e) {
    if (!GetController()->HandleKey(e))
        QsciScintilla::keyPressEvent(e);
}

void TTCLView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        GetController()->OnLButtonDown(e);
    else if (e->button() == Qt::MiddleButton)
        GetController()->OnMButtonDown();
    else
        QsciScintilla::mousePressEvent(e);
}

void TTCLView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        GetController()->OnLButtonUp(e);
    else
        QsciScintilla::mouseReleaseEvent(e);
}

void TTCLView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        GetController()->OnLButtonDblClk();
}

void TTCLView::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    if (GetController()->ShowContextMenu(menu))
        menu.exec(e->globalPos());
}

// Dropped files open; dropped text is pasted like any paste, wherever it was dropped.
void TTCLView::dragEnterEvent(QDragEnterEvent* e) {
    dragMoveEvent(e);
}

void TTCLView::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasUrls() || e->mimeData()->hasText()) {
        // Always a copy: a source that was told of a move would delete its own text.
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void TTCLView::dropEvent(QDropEvent* e) {
    // Files get the first try, because a drag of files can carry text too and would otherwise be
    // pasted.
    if (DropFiles(e))
        return;
    if (!e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    GetController()->PasteText(e->mimeData()->text());
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void TTCLView::inputMethodEvent(QInputMethodEvent* e) {
    if (GetController()->MayInsertText())
        QsciScintilla::inputMethodEvent(e);
    else
        e->accept();
}

// NULL both without a document and with one of another type, so callers such as GetModel() must
// test it.
THVRReportDoc* TTCLView::GetDocument() const {
    return dynamic_cast<THVRReportDoc*>(THVRView::GetDocument());
}
