#include "flow_test_helpers.h"

#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TSECReportEdit.h"
#include "design/TDesignContentProvider.h"
#include "design/browser/BrowserTools.h"
#include "flow/base/TFlowBar.h"
#include "widgets/T3DTabWnd.h"
#include "widgets/TTabCtrl3d.h"

void Grade3FrameTest::SetUpTestSuite() {
    // As the program starts: the hierarchy pages reach the design contents.
    TDesignContentProvider::Install();
    InstallBrowserTools();
    FrameStartTest::SetUpTestSuite();
    TGrade3FlowBar::InstallFactory();
}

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
