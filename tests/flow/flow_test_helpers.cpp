#include "flow_test_helpers.h"

#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TSECReportEdit.h"
#include "flow/base/TFlowBar.h"
#include "widgets/T3DTabWnd.h"
#include "widgets/TTabCtrl3d.h"

QStringList TranscriptLines() {
    QStringList lines;
    const TSECReportEdit* model = GetMainWin()->GetReportDoc(false)->GetModel();
    for (int i = 0; i < model->GetReportLineCount(); ++i)
        lines << model->GetLine(i).text;
    return lines;
}

QStringList OuterTabLabels(const TFlowBar& bar) {
    QStringList labels;
    const TTabCtrl3d* tabs = bar.GetOuterTabs()->GetTabControl();
    for (int i = 0; i < tabs->GetTabCount(); ++i)
        labels << tabs->GetLabel(i);
    return labels;
}
