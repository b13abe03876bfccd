#pragma once

#include "app/gui_util/TConsoleRecorder.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/TTCLController.h"

#include <Qsci/qscicommand.h>

class THVRReportDoc;

// The Tcl command line under the transcript: history lines followed by the
// pending input, in the History document's console model. The controller
// decides what keys and clicks may do.
class TTCLView : public THVRView, public TConsoleRecorder {
    Q_OBJECT
public:
    explicit TTCLView(QWidget* parent = nullptr);

    THVRReportDoc* GetDocument() const;
    TSECEdit* GetModel() const override;
    TTCLController* GetController() { return static_cast<TTCLController*>(THVRView::GetController()); }
    void RecordConsoleCommand(const QStringList& lines) override {
        GetController()->RecordConsoleCommand(lines);
    }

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
    std::unique_ptr<TController> CreateController() override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
};
