/*
 * Reaches the host only from the thread that owns the application object; elsewhere callers get
 * NULL and SendBusy does nothing.
 */
#include "app/gui_util/TCommandHost.h"

#include <QCoreApplication>
#include <QThread>

TCommandHost* GetCommandHost() {
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return nullptr;
    return TCommandHost::Current();
}

void SendBusy(bool on) {
    if (TCommandHost* host = GetCommandHost())
        host->SendFrameMessage(hvr_msg::kBusy, on ? 1 : 0, 0);
}
