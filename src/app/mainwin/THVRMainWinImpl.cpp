#include "app/mainwin/THVRMainWinImpl.h"

#include "app/docview/CMdiClient.h"
#include "app/gui_util/TclChannels.h"
#include "app/mainwin/FrameCommandIds.h"
#include "engine/api/zorovure.h"

#include <QCoreApplication>

namespace {

// The interpreter is made once and kept for the life of the process: the
// engine keeps its pointer, so a later frame (tests make several) uses it too.
Tcl_Interp* g_interp = nullptr;
bool g_interpTried = false;

Tcl_Interp* CreateInterpreter() {
    QByteArray program = QCoreApplication::applicationFilePath().toUtf8();
    Tcl_FindExecutable(program.constData());
    Tcl_Interp* interp = Tcl_CreateInterp();
    int status = Tcl_AppInit(interp);
    if (status == 0)
        status = InitGuiTcl(interp);
    if (status != 0) {
        util_fprintf(stderr, "Product initialization failed: %s\n", Tcl_GetStringResult(interp));
        return nullptr;
    }
    return interp;
}

Tcl_Interp* TheInterpreter() {
    if (!g_interpTried) {
        g_interpTried = true;
        g_interp = CreateInterpreter();
    }
    return g_interp;
}

} // namespace

THVRMainWinImpl::THVRMainWinImpl(THVRMainWin* owner) : m_owner(owner), m_interp(TheInterpreter()) {
    OnCommandId(frame_cmd::kAppExit, [this] { m_owner->close(); });
    OnCommandId(frame_cmd::kWindowCascade, [this] { m_owner->GetMdiClient()->cascadeSubWindows(); });
    OnCommandId(frame_cmd::kWindowTileHorz, [this] { m_owner->GetMdiClient()->tileSubWindows(); });
}

THVRMainWinImpl::~THVRMainWinImpl() {
    // A frame closed from inside a command never saw that command's busy-off:
    // let the engine deliver what it holds for those periods.
    for (; m_busyCount > 0; --m_busyCount)
        vorta_send_held_notify_int(__FILE__, __LINE__);
    if (m_interp)
        Cleanup(nullptr, m_interp, 0, nullptr);
    m_interp = nullptr;
}

int THVRMainWinImpl::OnBusy(WPARAM on, LPARAM sender) {
    if (sender == reinterpret_cast<LPARAM>(this))
        return m_busyCount;
    if (on) {
        ++m_busyCount;
        vorta_hold_notify_int(__FILE__, __LINE__);
    } else if (m_busyCount > 0) {
        --m_busyCount;
    }
    m_owner->SendIdleUpdateCmdUi();
    if (!on)
        vorta_send_held_notify_int(__FILE__, __LINE__);
    return m_busyCount;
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
        if (TFrameOptionsBridge* options = Options())
            options->ReadFromEngine();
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
    case hvr_msg::kFlowPageModified:
    case hvr_msg::kCwdChanged:
        return true;
    default:
        return false;
    }
}
