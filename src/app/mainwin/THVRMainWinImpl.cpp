#include "app/mainwin/THVRMainWinImpl.h"

#include "app/docview/CMdiClient.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/ProcessInterpreter.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TTCLView.h"
#include "engine/api/zorovure.h"

THVRMainWinImpl::THVRMainWinImpl(THVRMainWin* owner) : m_owner(owner), m_interp(GetProcessInterpreter()) {
    OnCommandId(frame_cmd::kAppExit, [this] { m_owner->close(); });
    OnCommandId(frame_cmd::kWindowCascade, [this] { m_owner->GetMdiClient()->cascadeSubWindows(); });
    OnCommandId(frame_cmd::kWindowTileHorz, [this] { m_owner->GetMdiClient()->tileSubWindows(); });
    OnCommandId(frame_cmd::kReportWindow, [this] { m_owner->ShowReportWindow(); });
    AddToolCommands();
}

// The engine cleans up after the frame; the interpreter itself stays.
THVRMainWinImpl::~THVRMainWinImpl() {
    m_busy.EndOpenPeriods();
    if (m_interp)
        Cleanup(nullptr, m_interp, 0, nullptr);
}

int THVRMainWinImpl::OnBusy(WPARAM on, LPARAM sender) {
    if (sender == reinterpret_cast<LPARAM>(this))
        return m_busy.GetCount();
    return m_busy.OnBusyMessage(on != 0, [this] { m_owner->SendIdleUpdateCmdUi(); });
}

// Message 1313 reaches the flow bar while it shows.
void THVRMainWinImpl::RefreshFlowPage(WPARAM sender) {
    TFlowBarBridge* bar = m_owner->GetFlowBar();
    if (bar && bar->GetDockWidget()->isVisible())
        bar->RefreshActivePage(sender);
}

void THVRMainWinImpl::OnNotice(WPARAM notice) {
    Q_UNUSED(notice);
    m_owner->SendIdleUpdateCmdUi();
}

bool THVRMainWinImpl::OnWndMsg(unsigned message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
    case hvr_msg::kBusy:
        *result = OnBusy(wParam, lParam);
        return true;
    case hvr_msg::kOptionsFromTcl:
        if (TFrameOptionsBridge* options = m_settings.GetBridge())
            options->ReadFromEngine();
        RefreshFlowPage(wParam);
        return true;
    case hvr_msg::kFlowPageModified:
        RefreshFlowPage(wParam);
        return true;
    case hvr_msg::kOptimizeStart:
    case hvr_msg::kOptimizeEnd:
    case hvr_msg::kVhdlRead:
    case hvr_msg::kVerilogRead:
    case hvr_msg::kEdifRead:
    case hvr_msg::kBrowserUpdate:
    case hvr_msg::kReportDelayStart:
    case hvr_msg::kReportDelayEnd:
        OnNotice(wParam);
        return true;
    case hvr_msg::kRefreshSchematics:
    case hvr_msg::kCwdChanged:
        return true;
    default:
        return false;
    }
}
