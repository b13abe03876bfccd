#pragma once

#include "app/textviews/TReportController.h"

#include <QPointer>
#include <Qsci/qsciscintilla.h>

class THVRReportDoc;

// The upper pane of the History window: a read-only view of the transcript
// model with the error, warning and information dots. It appends the lines
// that arrived since its last update in one go.
class THVRReportView : public QsciScintilla {
    Q_OBJECT
public:
    explicit THVRReportView(THVRReportDoc* doc, QWidget* parent = nullptr);

    THVRReportDoc* GetDocument() const;
    TReportController* GetController() { return &m_controller; }
    void OnUpdate();
    // Lines of the model already shown.
    int GetShownLineCount() const { return m_shownLines; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void DefineMarkers();

    QPointer<THVRReportDoc> m_doc;
    TReportController m_controller;
    int m_shownLines = 0;
    int m_shownGeneration = 0;
};
