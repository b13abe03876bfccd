#pragma once

#include "app/docview/TView.h"
#include "app/textviews/TReportController.h"

#include <Qsci/qsciscintilla.h>

class THVRReportDoc;

// The upper pane of the History window: a read-only view of the transcript
// model with the error, warning and information dots. It appends the lines
// that arrived since its last update in one go.
class THVRReportView : public TWidgetView<QsciScintilla> {
    Q_OBJECT
public:
    explicit THVRReportView(QWidget* parent = nullptr);

    THVRReportDoc* GetDocument() const;
    TReportController* GetController() { return &m_controller; }
    void OnUpdate(TView* sender, long hint, void* hintObject) override;
    // Lines of the model already shown.
    int GetShownLineCount() const { return m_shownLines; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void DefineMarkers();

    TReportController m_controller;
    int m_shownLines = 0;
    int m_shownGeneration = 0;
};
