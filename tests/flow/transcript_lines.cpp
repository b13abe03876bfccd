/*
 * Copies the main window's report text into a list, line by line, so later output leaves it
 * unchanged.
 */
#include "transcript_lines.h"

#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TSECReportEdit.h"

QStringList TranscriptLines() {
    QStringList lines;
    const TSECReportEdit* model = GetMainWin()->GetReportDoc(false)->GetModel();
    for (int i = 0; i < model->GetLineCount(); ++i)
        lines << model->GetLine(i).text;
    return lines;
}
