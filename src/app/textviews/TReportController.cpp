#include "app/textviews/TReportController.h"

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TranscriptOutput.h"

#include <QFileDialog>

void TReportController::AddLine(THVRReportDoc* doc, const QString& line) {
    QString file;
    QString message;
    int lineNumber = 0;
    if (ParseFileLine(line, file, lineNumber, message))
        if (TCommandHost* host = GetCommandHost())
            host->AddFileMessage(file, lineNumber, message);
    doc->GetModel()->AppendLine(line, ClassifyTranscriptLine(line) | doc->GetExtraMarkers());
}

bool TReportController::SaveCommandFile(const QString& path) {
    THVRReportDoc* doc = m_view->GetDocument();
    if (!doc || doc->GetModel()->GetMarkerCount(kMarkerCommand) == 0)
        return false;
    return doc->GetModel()->SaveCommandFile(path);
}

void TReportController::OnSaveCommandFile() {
    THVRReportDoc* doc = m_view->GetDocument();
    if (!doc || doc->GetModel()->GetMarkerCount(kMarkerCommand) == 0) {
        TMessageReporter::Error(QStringLiteral("No Commands to be saved"), m_view);
        return;
    }
    QString path = QFileDialog::getSaveFileName(m_view, QString(), QString(),
                                                QStringLiteral("TCL Files (*.tcl);;All Files (*)"));
    if (path.isEmpty())
        return;
    if (!path.contains(QLatin1Char('.')))
        path += QStringLiteral(".tcl");
    if (!doc->GetModel()->SaveCommandFile(path))
        TMessageReporter::Error(QStringLiteral("Error: Could not write file \"%1\".").arg(path), m_view);
}

void TReportController::ClearAll() {
    if (THVRReportDoc* doc = m_view->GetDocument())
        doc->ClearTranscript();
}
