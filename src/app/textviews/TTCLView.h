#pragma once

#include "app/docview/TView.h"
#include "app/gui_util/TConsoleRecorder.h"
#include "app/textviews/TTCLController.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qsciscintilla.h>

class THVRReportDoc;

// The Tcl command line under the transcript: history lines followed by the
// pending input. The controller decides what keys and clicks may do.
class TTCLView : public TWidgetView<QsciScintilla>, public TConsoleRecorder {
    Q_OBJECT
public:
    explicit TTCLView(QWidget* parent = nullptr);

    THVRReportDoc* GetDocument() const;
    TTCLController* GetController() { return &m_controller; }
    void RecordConsoleCommand(const QStringList& lines) override { m_controller.RecordConsoleCommand(lines); }

    // Small editing helpers on the console text; lines count from 0.
    int LastLine() const { return lines() - 1; }
    QString LineText(int line) const;
    int CaretLine() const;
    int CaretColumn() const;
    void MoveCaretToEnd();
    void ClearInputLine();
    void RemoveLine(int line);
    void ForgetUndo();
    // The editor command the key would run; NULL when it runs none.
    QsciCommand* BoundCommand(const QKeyEvent* e);

    // The editor's own handling, for what the controller passes on.
    void BaseMousePress(QMouseEvent* e) { QsciScintilla::mousePressEvent(e); }
    void BaseMouseRelease(QMouseEvent* e) { QsciScintilla::mouseReleaseEvent(e); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    TTCLController m_controller;
};
