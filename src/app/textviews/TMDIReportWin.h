#pragma once

#include "app/docview/TSplitChildFrame.h"

class THVRReportView;
class TTCLView;

// The History window: the transcript above, the Tcl command line below. The
// user cannot close it (its document refuses); the caption names the pane
// that has the focus.
class TMDIReportWin : public TSplitChildFrame {
public:
    TMDIReportWin();

    THVRReportView* GetReportView() const;
    TTCLView* GetConsoleView() const;
    using TSplitChildFrame::GetSplitter;

    void ActivateConsolePane() { SetActivePane(1); }

protected:
    TView* CreatePaneView(int row, const TCreateContext& context) override;
    QString GetPaneCaption(int row) const override;
};
