#pragma once

#include "app/textviews/THVRView.h"
#include "app/textviews/TReportController.h"

#include <QCursor>
#include <optional>

class THVRReportDoc;

// The upper pane of the History window: a read-only view of the transcript
// with the error, warning and information dots. Typing changes nothing and
// Escape drops the selection; while a command runs the pointer over it is the
// hourglass. It shows the end of the transcript after every batch.
class THVRReportView : public THVRView {
    Q_OBJECT
public:
    explicit THVRReportView(QWidget* parent = nullptr);

    THVRReportDoc* GetReportDocument() const;
    TReportController* GetController();
    void OnUpdate(TView* sender, long hint, void* hintObject) override;
    // Lines of the model the view has caught up with.
    int GetShownLineCount() const { return m_shownLines; }

protected:
    std::unique_ptr<TController> CreateController() override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int m_shownLines = 0;
    // The pointer the hourglass replaced, while it shows.
    std::optional<QCursor> m_savedCursor;
};
