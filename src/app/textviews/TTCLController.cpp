/*
 * Turns a text view into a Tcl console: the last line takes input, and the lines above it are
 * history. Keys are sorted by HandleKey into fixed actions, editor commands and typed text, and
 * what would change history is swallowed. Return gathers the lines from m_inputStart down, and
 * runs them once they form a complete Tcl command. m_historyCursor is the line the next recall
 * copies to the input line. Mouse, paste and menu handling lead back to the same input line.
 */
#include "app/textviews/TTCLController.h"

#include "app/docview/StandardCommandIds.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/tcleval.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TTCLView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <functional>
#include <tcl.h>

// The Edit commands of the menus follow the same rules as their keys.
TTCLController::TTCLController(TTCLView* view) : TController(view), m_view(view) {
    const QString needsInputSelection = QStringLiteral("Needs selected text on the command line");
    OnCommandId(std_cmd::kEditPaste, [this] { OnEditPaste(); });
    for (int id : {std_cmd::kEditCut, std_cmd::kEditClear}) {
        OnCommandId(id, [this, id] {
            // The handler tests the rule again itself, so the command does nothing on history
            // lines even when it arrives without its menu entry having been updated.
            if (MayEditSelection())
                id == std_cmd::kEditCut ? m_view->cut() : m_view->removeSelectedText();
        });
        OnUpdateCommandId(id, [this, needsInputSelection](TCmdUI& ui) {
            ui.EnableOrNeed(m_view->hasSelectedText() && MayEditSelection(), needsInputSelection);
        });
    }
    for (int id : {std_cmd::kEditUndo, std_cmd::kEditRedo}) {
        OnCommandId(id, [this, id] {
            if (IsCaretOnInputLine())
                id == std_cmd::kEditUndo ? m_view->undo() : m_view->redo();
        });
        OnUpdateCommandId(id, [this](TCmdUI& ui) {
            ui.EnableOrNeed(IsCaretOnInputLine(), QStringLiteral("Needs the cursor on the command line"));
        });
    }
    OnCommandId(std_cmd::kEditSelectAll, [] {});
    OnUpdateCommandId(std_cmd::kEditSelectAll, [](TCmdUI& ui) {
        ui.EnableOrNeed(false, QStringLiteral("Needs a text window other than the History window"));
    });
}

void TTCLController::SetupGutter() {
    TController::SetupGutter();
    SetGutterMode(gutter::kNumbersOnly);
    SetLineNumberDigits(3);
    SetLineNumberWidth(20);
    m_view->LayoutGutter();
}

void TTCLController::Reset() {
    m_historyCursor = -1;
    m_inputStart = -1;
    m_downLine = 0;
    m_downColumn = 0;
}

bool TTCLController::IsCaretOnInputLine() const {
    return m_view->CaretLine() == m_view->LastLine();
}

bool TTCLController::IsSelectionMultiLine() const {
    int fromLine = 0, fromColumn = 0, toLine = 0, toColumn = 0;
    m_view->getSelection(&fromLine, &fromColumn, &toLine, &toColumn);
    return m_view->hasSelectedText() && fromLine != toLine;
}

// Also true for a selection across several lines wherever it lies; a selection within one line has
// to be on the last line.
bool TTCLController::IsSelectionOnInputLine() const {
    int fromLine = 0, fromColumn = 0, toLine = 0, toColumn = 0;
    m_view->getSelection(&fromLine, &fromColumn, &toLine, &toColumn);
    return m_view->hasSelectedText() && (fromLine != toLine || fromLine == m_view->LastLine());
}

bool TTCLController::IsCaretAtLineStart() const {
    return m_view->CaretColumn() == 0;
}

bool TTCLController::IsCaretAtLineEnd() const {
    return m_view->CaretColumn() >= m_view->LineText(m_view->CaretLine()).size();
}

bool TTCLController::MayEditSelection() const {
    return IsCaretOnInputLine() && !IsSelectionMultiLine();
}

// Backspace never joins the input line to the line above it.
bool TTCLController::MayDeleteBackwards() const {
    // At column 0 a selection may still be deleted, because then the selected text goes and not
    // the line break before it.
    return MayEditSelection() && (!IsCaretAtLineStart() || m_view->hasSelectedText());
}

// True means the key is dealt with and the editor must not act on it; false lets the editor handle
// it. Return, Escape and F3 are taken before the editor's key bindings are looked up, so a binding
// cannot change them.
bool TTCLController::HandleKey(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnReturn();
        return true;
    case Qt::Key_Escape:
        OnEscape();
        return true;
    case Qt::Key_F3:
        return true;
    default:
        break;
    }
    if (const QsciCommand* command = m_view->BoundCommand(e))
        return FilterCommand(command->command());
    return InsertTypedText(e);
}

// The editor's commands by what they would do: the vertical keys walk the
// history, the others move along the input line or edit it only there.
// Commands that move, join or copy whole lines never run: they would shift
// history lines or join the pending input to them.
bool TTCLController::FilterCommand(QsciCommand::Command command) {
    // The result has the same sense as in HandleKey: true swallows the command, false lets the
    // editor run it. A case that does the work itself, such as LineUp or Paste, therefore returns
    // true.
    const bool onInput = IsCaretOnInputLine();
    switch (command) {
    case QsciCommand::LineUp:
        if (onInput)
            OnHistoryPrevious();
        return true;
    case QsciCommand::LineDown:
        if (onInput)
            OnHistoryNext();
        return true;
    case QsciCommand::PageUp:
        if (onInput)
            OnHistoryFirst();
        return true;
    case QsciCommand::PageDown:
        if (onInput)
            OnHistoryLast();
        return true;
    case QsciCommand::LineUpExtend:
    case QsciCommand::LineUpRectExtend:
    case QsciCommand::LineDownExtend:
    case QsciCommand::LineDownRectExtend:
    case QsciCommand::LineScrollUp:
    case QsciCommand::LineScrollDown:
    case QsciCommand::PageUpExtend:
    case QsciCommand::PageUpRectExtend:
    case QsciCommand::PageDownExtend:
    case QsciCommand::PageDownRectExtend:
    case QsciCommand::StutteredPageUp:
    case QsciCommand::StutteredPageUpExtend:
    case QsciCommand::StutteredPageDown:
    case QsciCommand::StutteredPageDownExtend:
        return true;
    // Swallowed at column 0, where the caret would otherwise step up into the last history line.
    case QsciCommand::CharLeft:
        return !onInput || IsCaretAtLineStart();
    // These test the column alone, so they also work on history lines, where text can be selected
    // for copying.
    case QsciCommand::CharLeftExtend:
    case QsciCommand::CharLeftRectExtend:
    case QsciCommand::WordLeft:
    case QsciCommand::WordLeftExtend:
    case QsciCommand::WordLeftEnd:
    case QsciCommand::WordLeftEndExtend:
    case QsciCommand::WordPartLeft:
    case QsciCommand::WordPartLeftExtend:
        return IsCaretAtLineStart();
    // Needs no test for the line end: the input line is the last one, so there is no line below to
    // step into.
    case QsciCommand::CharRight:
        return !onInput;
    case QsciCommand::CharRightExtend:
    case QsciCommand::CharRightRectExtend:
    case QsciCommand::WordRight:
    case QsciCommand::WordRightExtend:
    case QsciCommand::WordRightEnd:
    case QsciCommand::WordRightEndExtend:
    case QsciCommand::WordPartRight:
    case QsciCommand::WordPartRightExtend:
        return IsCaretAtLineEnd();
    case QsciCommand::Home:
    case QsciCommand::HomeExtend:
    case QsciCommand::VCHome:
    case QsciCommand::VCHomeExtend:
    case QsciCommand::LineEnd:
    case QsciCommand::LineEndExtend:
        return !onInput;
    case QsciCommand::HomeRectExtend:
    case QsciCommand::HomeDisplay:
    case QsciCommand::HomeDisplayExtend:
    case QsciCommand::HomeWrap:
    case QsciCommand::HomeWrapExtend:
    case QsciCommand::VCHomeRectExtend:
    case QsciCommand::VCHomeWrap:
    case QsciCommand::VCHomeWrapExtend:
    case QsciCommand::LineEndRectExtend:
    case QsciCommand::LineEndDisplay:
    case QsciCommand::LineEndDisplayExtend:
    case QsciCommand::LineEndWrap:
    case QsciCommand::LineEndWrapExtend:
    case QsciCommand::DocumentStart:
    case QsciCommand::DocumentStartExtend:
    case QsciCommand::DocumentEnd:
    case QsciCommand::DocumentEndExtend:
        return true;
    case QsciCommand::DeleteBack:
    case QsciCommand::DeleteBackNotLine:
    case QsciCommand::DeleteWordLeft:
    case QsciCommand::DeleteLineLeft:
        return !MayDeleteBackwards();
    case QsciCommand::Delete:
    case QsciCommand::DeleteWordRight:
    case QsciCommand::DeleteWordRightEnd:
    case QsciCommand::DeleteLineRight:
    case QsciCommand::SelectionCut:
    case QsciCommand::SelectionLowerCase:
    case QsciCommand::SelectionUpperCase:
        return !MayEditSelection();
    case QsciCommand::Undo:
    case QsciCommand::Redo:
        return !onInput;
    case QsciCommand::Paste:
        OnEditPaste();
        return true;
    case QsciCommand::Tab:
    case QsciCommand::Backtab:
    case QsciCommand::SelectAll:
    case QsciCommand::Newline:
    case QsciCommand::Formfeed:
    case QsciCommand::LineDelete:
    case QsciCommand::LineCut:
    case QsciCommand::LineTranspose:
    case QsciCommand::LineDuplicate:
    case QsciCommand::SelectionDuplicate:
    case QsciCommand::MoveSelectedLinesUp:
    case QsciCommand::MoveSelectedLinesDown:
    case QsciCommand::ReverseLines:
        return true;
    // Commands not listed above, such as copying the selection, go to the editor unchanged.
    default:
        return false;
    }
}

// Not a pure test: a selection across lines is dropped and the caret goes to the end first, so
// that typing lands on the input line instead of replacing history. A selection within one line
// stays, and typing on the input line replaces it.
bool TTCLController::MayInsertText() {
    if (IsSelectionMultiLine()) {
        m_view->selectAll(false);
        m_view->MoveCaretToEnd();
    }
    return IsCaretOnInputLine();
}

// Control characters are never typed; anything else, accented letters
// included, goes into the input line only.
bool TTCLController::InsertTypedText(QKeyEvent* e) {
    const QString text = e->text();
    // Keys without text, such as a modifier pressed alone, are left to the editor.
    if (text.isEmpty())
        return false;
    if (!text.at(0).isPrint())
        return true;
    return !MayInsertText();
}

void TTCLController::OnReturn() {
    m_historyCursor = m_view->CaretLine();
    m_view->selectAll(false);
    m_view->MoveCaretToEnd();
    const int last = m_view->LastLine();
    m_view->insertAt(QStringLiteral("\n"), last, static_cast<int>(m_view->LineText(last).size()));
    m_view->MoveCaretToEnd();
    ExecuteConsoleInput();
    // Asked for again after the command has run, since the command may have ended the host; the
    // view is touched only while there is one.
    if (GetCommandHost()) {
        m_view->MoveCaretToEnd();
        m_view->ensureCursorVisible();
        m_view->ForgetUndo();
        m_view->setFocus();
    }
}

// Returns true for an incomplete command as well as for one that ran with TCL_OK; false means
// there was no text or the command failed.
bool TTCLController::ExecuteConsoleInput() {
    QString text;
    int lastLine = 0;
    bool incomplete = false;
    if (!CollectInput(text, lastLine, incomplete))
        return false;
    // m_inputStart stays put, so the next Return collects these lines again together with the new
    // one.
    if (incomplete)
        return true;
    // Moved on before the command runs, so GetInputStart already gives the new input line to
    // whatever asks during the run.
    m_inputStart = lastLine;
    TCommandHost* host = GetCommandHost();
    Tcl_Interp* interp = host ? host->GetInterp() : nullptr;
    int result = RunOrQueueCommand(interp, m_view->GetDocument(), nullptr, text, true);
    // The whole input has to be this one word, in any case and with spaces around it allowed; with
    // an argument added, the message carries 0. The message is sent whether or not the command
    // succeeded.
    const bool cleanAll = text.trimmed().compare(QLatin1String("clean_all"), Qt::CaseInsensitive) == 0;
    if (TCommandHost* after = GetCommandHost())
        after->SendFrameMessage(hvr_msg::kOptionsFromTcl, 0, cleanAll ? 1 : 0);
    return result == TCL_OK;
}

bool TTCLController::CollectInput(QString& text, int& lastLine, bool& incomplete) {
    incomplete = false;
    // Acts when the caret is on a history line: that line is put in front of the pending input on
    // the last line. With the caret on the input line it does nothing.
    CopyLineToInput(false, true);
    const int last = m_view->LastLine();
    text.clear();
    for (int line = GetInputStart(); line < last; ++line)
        text += m_view->LineText(line) + QLatin1Char('\n');
    text += m_view->LineText(last);
    lastLine = last;
    // Tested before the line break is cut off, so a lone "\n" from Return on an empty line goes on
    // as an empty, complete command.
    if (text.isEmpty())
        return false;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    // Tcl reports a command as incomplete while a brace, bracket or quote is still open, as after
    // "proc f {} {".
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
    // A negative line stands for the caret's line. The cap keeps the insertion at or above the
    // last line, so the input line is pushed down and stays last.
    int at = line < 0 ? m_view->CaretLine() : line;
    at = std::min(at, m_view->LastLine());
    for (const QString& text : lines)
        m_view->insertAt(text + QLatin1Char('\n'), at++, 0);
    // Otherwise Undo on the input line could take the inserted history lines out again.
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
    // CopyLineToInput reads the caret's line, so the caret has to visit the history line first.
    m_view->setCursorPosition(std::min(m_historyCursor, last), 0);
    CopyLineToInput(true, false);
    // With a single line in the text, Up from 0 would give last - 1 = -1, which means no history;
    // it is held at 0.
    m_historyCursor = std::max(next, 0);
}

void TTCLController::OnHistoryFirst() {
    if (m_view->lines() > 1) {
        m_historyCursor = 0;
        RecallHistory(false);
    }
}

// At least two lines are needed, or the cursor would become -1. Recalling downwards leaves the
// cursor on the last line, so a following Down empties the input.
void TTCLController::OnHistoryLast() {
    if (m_view->lines() > 1) {
        m_historyCursor = m_view->LastLine() - 1;
        RecallHistory(true);
    }
}

// The text is read before the input line is cleared and goes in at column 0. Without replace it
// lands in front of what is already typed, and with keepLineEnd the typed text moves to a new last
// line.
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

// With a selection, or from a history line, Escape just drops the selection and brings the caret
// back; pressed again on the input line, it clears the input.
void TTCLController::OnEscape() {
    if (!m_view->hasSelectedText() && IsCaretOnInputLine())
        m_view->ClearInputLine();
    m_view->selectAll(false);
    m_view->MoveCaretToEnd();
}

void TTCLController::OnEditPaste() {
    PasteText(QApplication::clipboard()->text());
}

// Pasted text joins the end of the pending input and waits there for Return, even when it holds
// several lines.
void TTCLController::PasteText(const QString& text) {
    if (IsSelectionMultiLine() || IsSelectionOnInputLine())
        m_view->selectAll(false);
    m_view->MoveCaretToEnd();
    const int linesBefore = m_view->lines();
    QString lines = text;
    // The pair is replaced first; the other way round, "\r\n" would turn into two line breaks.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int last = m_view->LastLine();
    m_view->insertAt(lines, last, static_cast<int>(m_view->LineText(last).size()));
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
    // Noted before the caret is sent to the end, because a double click needs the place that was
    // clicked.
    m_downLine = m_view->CaretLine();
    m_downColumn = m_view->CaretColumn();
    if (hadSelection)
        m_view->MoveCaretToEnd();
}

void TTCLController::OnLButtonUp(QMouseEvent* e) {
    m_view->BaseMouseRelease(e);
    // The caret stays with a selection made by dragging, as moving it would lose the selection
    // before it could be copied.
    if (m_view->hasSelectedText())
        return;
    if (!IsCaretOnInputLine())
        m_view->MoveCaretToEnd();
}

void TTCLController::OnLButtonDblClk() {
    // Releasing the first click has already moved the caret to the input line, so it is put back
    // on the clicked line for the copy.
    m_view->setCursorPosition(m_downLine, m_downColumn);
    CopyLineToInput(true, false);
}

void TTCLController::OnMButtonDown() {
    QClipboard* clipboard = QApplication::clipboard();
    // Just some platforms, such as X11, have a separate mouse selection; elsewhere the middle
    // button pastes nothing.
    if (clipboard->supportsSelection())
        PasteText(clipboard->text(QClipboard::Selection));
}

namespace {

QAction* AddMenuEntry(QMenu& menu, const QString& text, bool enabled, std::function<void()> handler) {
    QAction* action = menu.addAction(text, std::move(handler));
    action->setEnabled(enabled);
    return action;
}

} // namespace

// The editor's own menu would edit wherever the selection is; this one offers
// the same entries and enables each only where its key would act. Select All
// stays off, as its key does.
bool TTCLController::ShowContextMenu(QMenu& menu) {
    const bool onInput = IsCaretOnInputLine();
    const bool selection = m_view->hasSelectedText();
    AddMenuEntry(menu, QStringLiteral("&Undo"), onInput && m_view->isUndoAvailable(),
                 [this] { m_view->undo(); });
    AddMenuEntry(menu, QStringLiteral("&Redo"), onInput && m_view->isRedoAvailable(),
                 [this] { m_view->redo(); });
    menu.addSeparator();
    AddMenuEntry(menu, QStringLiteral("Cu&t"), selection && MayEditSelection(), [this] { m_view->cut(); });
    AddMenuEntry(menu, QStringLiteral("&Copy"), selection, [this] { m_view->copy(); });
    // Depends on the clipboard alone: PasteText goes to the input line by itself, wherever the
    // caret is.
    AddMenuEntry(menu, QStringLiteral("&Paste"), !QApplication::clipboard()->text().isEmpty(),
                 [this] { OnEditPaste(); });
    AddMenuEntry(menu, QStringLiteral("Delete"), selection && MayEditSelection(),
                 [this] { m_view->removeSelectedText(); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Select All"))->setEnabled(false);
    return true;
}
