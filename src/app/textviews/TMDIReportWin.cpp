#include "app/textviews/TMDIReportWin.h"

#include "app/textviews/THVRReportView.h"
#include "app/textviews/TTCLView.h"

TMDIReportWin::TMDIReportWin() {
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
    // The transcript asks (500 / 10) * 8 pixels, the command line an eighth of that.
    resize(800, 500);
}

TView* TMDIReportWin::CreatePaneView(int row, const TCreateContext& context) {
    TCreateContext pane = context;
    if (row == 0)
        pane.newView = [] { return new THVRReportView; };
    else
        pane.newView = [] { return new TTCLView; };
    return CreateView(pane, nullptr);
}

QString TMDIReportWin::GetPaneCaption(int row) const {
    return row == 1 ? QStringLiteral("Command Line") : QStringLiteral("Information - Read Only");
}

THVRReportView* TMDIReportWin::GetReportView() const {
    return GetViews().isEmpty() ? nullptr : dynamic_cast<THVRReportView*>(GetViews().first());
}

TTCLView* TMDIReportWin::GetConsoleView() const {
    return GetViews().size() < 2 ? nullptr : dynamic_cast<TTCLView*>(GetViews()[1]);
}
