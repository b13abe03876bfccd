#pragma once

#include "app/textviews/TController.h"

#include <QString>
#include <QStringList>
#include <Qsci/qscicommand.h>

class QKeyEvent;
class QMenu;
class QMouseEvent;
class TTCLView;

// Keyboard and mouse rules of the Tcl console. Typing and editing happen only
// on the input line (the last line); earlier lines are history that Up, Down,
// Page Up, Page Down and double-click copy into the input line. Enter runs the
// pending input once it is a complete Tcl command. Every road into the text
// (keys, the context menu, paste, middle-click, drops, input methods) passes
// these rules, so a history line never changes.
class TTCLController : public TController {
public:
    explicit TTCLController(TTCLView* view);

    // The console's gutter: line numbers only, three digits, 20 pixels.
    void SetupGutter() override;
    // A fresh console: no history position, no pending input start.
    void Reset();

    // TRUE when the key was handled or ignored here; FALSE passes it to the editor.
    bool HandleKey(QKeyEvent* e);
    // TRUE when text typed now may go in: the caret is on the input line (a
    // selection over several lines is dropped first).
    bool MayInsertText();
    void OnLButtonDown(QMouseEvent* e);
    void OnLButtonUp(QMouseEvent* e);
    void OnLButtonDblClk();
    // Middle-click pastes the selection clipboard like any paste.
    void OnMButtonDown();
    // The editor's standard entries, each under the rules of its key.
    bool ShowContextMenu(QMenu& menu) override;

    // The lines of a command run elsewhere, put above the input line.
    void RecordConsoleCommand(const QStringList& lines);
    bool ExecuteConsoleInput();

    void OnReturn();
    void OnEscape();
    void OnHistoryPrevious() { RecallHistory(false); }
    void OnHistoryNext() { RecallHistory(true); }
    void OnHistoryFirst();
    void OnHistoryLast();
    void OnEditPaste();
    // The text goes at the end of the input line; empty lines are dropped.
    void PasteText(const QString& text);

    bool CollectInput(QString& text, int& lastLine, bool& incomplete);
    void CopyLineToInput(bool replace, bool keepLineEnd);
    void RecallHistory(bool down);
    int GetInputStart() const;
    int InsertLinesAt(const QStringList& lines, int line);

    bool IsCaretOnInputLine() const;
    bool IsSelectionMultiLine() const;
    bool IsSelectionOnInputLine() const;

private:
    // TRUE when the console takes the editor command itself or refuses it.
    bool FilterCommand(QsciCommand::Command command);
    bool InsertTypedText(QKeyEvent* e);
    bool IsCaretAtLineStart() const;
    bool IsCaretAtLineEnd() const;
    // Cut and Delete act on a selection within the input line only.
    bool MayEditSelection() const;
    bool MayDeleteBackwards() const;

    TTCLView* m_view;
    int m_historyCursor = -1;
    int m_inputStart = -1;
    int m_downLine = 0;
    int m_downColumn = 0;
};
