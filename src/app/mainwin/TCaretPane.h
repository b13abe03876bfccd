#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;
class QsciScintilla;

// The status bar's "Ln %d, Col %d": the caret of the text view in the active
// window (the one holding the focus when a window shows several), counted
// from 1; the empty text while no text view is active.
class TCaretPane : public QObject {
public:
    using Show = std::function<void(const QString&)>;
    TCaretPane(QMdiArea* area, Show show);

    void OnSubWindowActivated(QMdiSubWindow* window);
    void OnFocusChanged(QWidget* now);

private:
    void Follow(QsciScintilla* editor);
    void ShowCaret();

    QMdiArea* m_area;
    Show m_show;
    QPointer<QsciScintilla> m_editor;
    QMetaObject::Connection m_caretMoved;
};
