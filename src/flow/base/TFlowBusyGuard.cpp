/*
 * Keeps both notices inside the busy period: the count rises before the start notice and falls
 * only after the end notice.
 */
#include "flow/base/TFlowBusyGuard.h"

#include "app/gui_util/TCommandHost.h"

TFlowBusyGuard::TFlowBusyGuard(bool busy) : m_busy(busy) {
    if (m_busy)
        SendBusy(true);
    if (TCommandHost* host = GetCommandHost())
        host->SendFrameMessage(hvr_msg::kOptimizeStart, hvr_msg::kOptimizeStart, 0);
}

TFlowBusyGuard::~TFlowBusyGuard() {
    if (TCommandHost* host = GetCommandHost())
        host->SendFrameMessage(hvr_msg::kOptimizeEnd, hvr_msg::kOptimizeEnd, 0);
    if (m_busy)
        SendBusy(false);
}
