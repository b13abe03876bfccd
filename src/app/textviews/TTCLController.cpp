#include "app/textviews/TTCLController.h"

#include "app/gui_util/WindowMessages.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/TTCLView.h"

#include <QKeyEvent>
#include <tcl.h>

namespace {

bool HasOnly(QKeyEvent* e, Qt::KeyboardModifiers modifiers) {
    return (e->modifiers() & ~Qt::KeypadModifier) == modifiers;
}

} // namespace

bool TTCLController::IsCaretOnInputLine() const {
    return m_view->CaretLine() == m_view->LastLine();
}

bool TTCLController::IsSelectionMultiLine() const {
    int fromLine = 0, fromColumn = 0, toLine = 0, toColumn = 0;
    m_view->getSelection(&fromLine, &fromColumn, &toLine, &toColumn);
    return m_view->hasSelectedText() && fromLine != toLine;
}

bool TTCLController::IsSelectionOnInputLine() const {
    int fromLine = 0, fromColumn = 0, toLine = 0, toColumn = 0;
    m_view->getSelection(&fromLine, &fromColumn, &toLine, &toColumn);
    return m_view->hasSelectedText() && (fromLine != toLine || fromLine == m_view->LastLine());
}

bool TTCLController::IsCaretAtLineEnd() const {
    return m_view->CaretColumn() >= m_view->LineText(m_view->CaretLine()).size();
}

bool TTCLController::HandleKey(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnReturn();
        return true;
    case Qt::Key_Escape:
        OnEscape();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_F3:
        return true;
    default:
        break;
    }
    if (HandleMovementKey(e))
        return true;
    if (HandleEditKey(e))
        return true;
    return InsertTypedText(e);
}

// Arrows, Home, End and the page keys move only along the input line; the
// plain vertical keys and page keys walk the history instead.
bool TTCLController::HandleMovementKey(QKeyEvent* e) {
    const bool onInput = IsCaretOnInputLine();
    const bool plain = HasOnly(e, Qt::NoModifier);
    const bool shift = HasOnly(e, Qt::ShiftModifier);
    const bool control = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (plain && onInput) {
            if (e->key() == Qt::Key_Up)
                OnHistoryPrevious();
            else if (e->key() == Qt::Key_Down)
                OnHistoryNext();
            else if (e->key() == Qt::Key_PageUp)
                OnHistoryFirst();
            else
                OnHistoryLast();
        }
        return true;
    case Qt::Key_Left:
        if (plain)
            return !onInput || m_view->CaretColumn() == 0;
        return m_view->CaretColumn() == 0;
    case Qt::Key_Right:
        if (plain)
            return !onInput;
        return IsCaretAtLineEnd();
    case Qt::Key_Home:
    case Qt::Key_End:
        if (control)
            return true;
        return !(onInput && (plain || shift));
    default:
        return false;
    }
}

bool TTCLController::HandleEditKey(QKeyEvent* e) {
    const bool onInput = IsCaretOnInputLine();
    if (e->matches(QKeySequence::Paste)) {
        OnEditPaste();
        return true;
    }
    if (e->matches(QKeySequence::Copy))
        return false;
    if (e->matches(QKeySequence::Find) || e->matches(QKeySequence::Replace) ||
        e->matches(QKeySequence::SelectAll) || e->matches(QKeySequence::FindNext))
        return true;
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo))
        return !onInput;
    if (e->matches(QKeySequence::Cut))
        return !onInput || IsSelectionMultiLine();
    if (e->key() == Qt::Key_Backspace)
        return !onInput || IsSelectionMultiLine() ||
               (m_view->CaretColumn() == 0 && !m_view->hasSelectedText());
    // Delete stays on the input line too, so that history lines never join.
    if (e->key() == Qt::Key_Delete)
        return !onInput || IsSelectionMultiLine();
    return false;
}

// Control characters are never typed; anything else, accented letters
// included, goes into the input line only.
bool TTCLController::InsertTypedText(QKeyEvent* e) {
    const QString text = e->text();
    if (text.isEmpty() || (e->modifiers() & Qt::ControlModifier))
        return false;
    if (!text.at(0).isPrint())
        return true;
    if (IsSelectionMultiLine()) {
        m_view->selectAll(false);
        m_view->MoveCaretToEnd();
    }
    return !IsCaretOnInputLine();
}

void TTCLController::OnReturn() {
    m_historyCursor = m_view->CaretLine();
    m_view->selectAll(false);
    m_view->MoveCaretToEnd();
    const int last = m_view->LastLine();
    m_view->insertAt(QStringLiteral("\n"), last, static_cast<int>(m_view->LineText(last).size()));
    m_view->MoveCaretToEnd();
    ExecuteConsoleInput();
    if (GetMainWin()) {
        m_view->MoveCaretToEnd();
        m_view->ensureCursorVisible();
        m_view->ForgetUndo();
        m_view->setFocus();
    }
}

bool TTCLController::ExecuteConsoleInput() {
    QString text;
    int lastLine = 0;
    bool incomplete = false;
    if (!CollectInput(text, lastLine, incomplete))
        return false;
    if (incomplete)
        return true;
    m_inputStart = lastLine;
    THVRMainWin* mainWin = GetMainWin();
    Tcl_Interp* interp = mainWin ? mainWin->GetInterp() : nullptr;
    int result = RunOrQueueCommand(interp, m_view->GetDocument(), nullptr, text, true);
    const bool cleanAll = text.trimmed().compare(QLatin1String("clean_all"), Qt::CaseInsensitive) == 0;
    if (THVRMainWin* after = GetMainWin())
        SendHvrMessage(after, hvr_msg::kOptionsFromTcl, 0, cleanAll ? 1 : 0);
    return result == TCL_OK;
}

bool TTCLController::CollectInput(QString& text, int& lastLine, bool& incomplete) {
    incomplete = false;
    CopyLineToInput(false, true);
    const int last = m_view->LastLine();
    text.clear();
    for (int line = GetInputStart(); line < last; ++line)
        text += m_view->LineText(line) + QLatin1Char('\n');
    text += m_view->LineText(last);
    lastLine = last;
    if (text.isEmpty())
        return false;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    incomplete = !Tcl_CommandComplete(text.toUtf8().constData());
    return true;
}

int TTCLController::GetInputStart() const {
    return m_inputStart >= 0 && m_inputStart <= m_view->LastLine() ? m_inputStart : 0;
}

void TTCLController::RecordConsoleCommand(const QStringList& lines) {
    const int start = GetInputStart();
    m_view->ClearInputLine();
    m_inputStart = InsertLinesAt(lines, start);
    m_view->MoveCaretToEnd();
    if (m_view->CaretLine() != 0)
        m_historyCursor = m_view->CaretLine() - 1;
}

// Whole lines go in above the given line, so pending lines of an unfinished
// command stay whole; returns the line after the inserted ones.
int TTCLController::InsertLinesAt(const QStringList& lines, int line) {
    int at = line < 0 ? m_view->CaretLine() : line;
    at = std::min(at, m_view->LastLine());
    for (const QString& text : lines)
        m_view->insertAt(text + QLatin1Char('\n'), at++, 0);
    m_view->ForgetUndo();
    m_view->ensureCursorVisible();
    return at;
}

void TTCLController::RecallHistory(bool down) {
    m_view->selectAll(false);
    if (m_historyCursor < 0)
        return;
    const int last = m_view->LastLine();
    int next = 0;
    if (!down) {
        next = m_historyCursor == 0 ? last - 1 : m_historyCursor - 1;
    } else if (m_historyCursor >= last) {
        m_view->ClearInputLine();
        return;
    } else {
        next = m_historyCursor + 1;
    }
    m_view->setCursorPosition(std::min(m_historyCursor, last), 0);
    CopyLineToInput(true, false);
    m_historyCursor = std::max(next, 0);
}

void TTCLController::OnHistoryFirst() {
    if (m_view->lines() > 1) {
        m_historyCursor = 0;
        RecallHistory(false);
    }
}

void TTCLController::OnHistoryLast() {
    if (m_view->lines() > 1) {
        m_historyCursor = m_view->LastLine() - 1;
        RecallHistory(true);
    }
}

void TTCLController::CopyLineToInput(bool replace, bool keepLineEnd) {
    if (IsCaretOnInputLine())
        return;
    QString text = m_view->LineText(m_view->CaretLine());
    if (keepLineEnd)
        text += QLatin1Char('\n');
    if (replace)
        m_view->ClearInputLine();
    m_view->insertAt(text, m_view->LastLine(), 0);
    m_view->MoveCaretToEnd();
    m_view->ensureCursorVisible();
}

void TTCLController::OnEscape() {
    if (!m_view->hasSelectedText() && IsCaretOnInputLine())
        m_view->ClearInputLine();
    m_view->selectAll(false);
    m_view->MoveCaretToEnd();
}

void TTCLController::OnEditPaste() {
    if (IsSelectionMultiLine() || IsSelectionOnInputLine())
        m_view->selectAll(false);
    m_view->MoveCaretToEnd();
    const int linesBefore = m_view->lines();
    m_view->paste();
    m_view->MoveCaretToEnd();
    // Only the pending input is cleaned: history lines keep their places.
    const int start = GetInputStart();
    for (int line = m_view->LastLine(); line >= start; --line)
        if (m_view->LineText(line).isEmpty() && (line > start || line < m_view->LastLine()))
            m_view->RemoveLine(line);
    m_view->MoveCaretToEnd();
    m_historyCursor = linesBefore;
}

void TTCLController::OnLButtonDown(QMouseEvent* e) {
    const bool hadSelection = m_view->hasSelectedText();
    m_view->BaseMousePress(e);
    m_downLine = m_view->CaretLine();
    m_downColumn = m_view->CaretColumn();
    if (hadSelection)
        m_view->MoveCaretToEnd();
}

void TTCLController::OnLButtonUp(QMouseEvent* e) {
    m_view->BaseMouseRelease(e);
    if (m_view->hasSelectedText())
        return;
    if (!IsCaretOnInputLine())
        m_view->MoveCaretToEnd();
}

void TTCLController::OnLButtonDblClk() {
    m_view->setCursorPosition(m_downLine, m_downColumn);
    CopyLineToInput(true, false);
}
