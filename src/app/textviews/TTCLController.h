#pragma once

#include <QString>
#include <QStringList>

class QKeyEvent;
class QMouseEvent;
class TTCLView;

// Keyboard and mouse rules of the Tcl console. Typing and editing happen only
// on the input line (the last line); earlier lines are history that Up, Down,
// Page Up, Page Down and double-click copy into the input line. Enter runs the
// pending input once it is a complete Tcl command.
class TTCLController {
public:
    explicit TTCLController(TTCLView* view) : m_view(view) {}

    // TRUE when the key was handled or ignored here; FALSE passes it to the editor.
    bool HandleKey(QKeyEvent* e);
    void OnLButtonDown(QMouseEvent* e);
    void OnLButtonUp(QMouseEvent* e);
    void OnLButtonDblClk();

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

    bool CollectInput(QString& text, int& lastLine, bool& incomplete);
    void CopyLineToInput(bool replace, bool keepLineEnd);
    void RecallHistory(bool down);
    int GetInputStart() const;
    int InsertLinesAt(const QStringList& lines, int line);

    bool IsCaretOnInputLine() const;
    bool IsSelectionMultiLine() const;
    bool IsSelectionOnInputLine() const;

private:
    bool HandleMovementKey(QKeyEvent* e);
    bool HandleEditKey(QKeyEvent* e);
    bool InsertTypedText(QKeyEvent* e);
    bool IsCaretAtLineEnd() const;

    TTCLView* m_view;
    int m_historyCursor = -1;
    int m_inputStart = -1;
    int m_downLine = 0;
    int m_downColumn = 0;
};
