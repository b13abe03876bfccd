#include "app/mainwin/TCaretPane.h"

#include "app/docview/TMdiChildFrame.h"
#include "app/docview/TView.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <Qsci/qsciscintilla.h>

namespace {

// The text view of a window: its frame's active view (a split window has two).
QsciScintilla* EditorOf(QMdiSubWindow* window) {
    auto* frame = dynamic_cast<TMdiChildFrame*>(window);
    return frame ? dynamic_cast<QsciScintilla*>(frame->GetActiveView()) : nullptr;
}

} // namespace

TCaretPane::TCaretPane(QMdiArea* area, Show show) : QObject(area), m_area(area), m_show(std::move(show)) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

void TCaretPane::OnSubWindowActivated(QMdiSubWindow* window) {
    Follow(EditorOf(window));
}

// A view of the active window (split in two) that takes the focus becomes the
// one followed; the focus elsewhere (the console) leaves the active window's.
void TCaretPane::OnFocusChanged(QWidget*) {
    Follow(EditorOf(m_area->currentSubWindow()));
}

void TCaretPane::Follow(QsciScintilla* editor) {
    if (editor == m_editor && m_editor) {
        ShowCaret();
        return;
    }
    disconnect(m_caretMoved);
    m_editor = editor;
    if (editor)
        m_caretMoved = connect(editor, &QsciScintilla::cursorPositionChanged, this, [this] { ShowCaret(); });
    ShowCaret();
}

void TCaretPane::ShowCaret() {
    if (!m_editor) {
        m_show(QString());
        return;
    }
    int line = 0;
    int index = 0;
    m_editor->getCursorPosition(&line, &index);
    m_show(QStringLiteral("Ln %1, Col %2").arg(line + 1).arg(index + 1));
}
