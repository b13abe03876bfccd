/*
 * Lets Qt's loop wake Tcl's event sources. The constructor installs notifier hooks through which
 * Tcl reports its next deadline and its file handlers; these become a QTimer and socket notifiers.
 * When one fires, ServeTimers or ServeFiles lets Tcl run what is due, unless a command is running:
 * then all the notifiers are switched off and the retry timer tries again.
 */
#include "app/gui_util/TTclEventBridge.h"

#include "app/gui_util/tcleval.h"

#include <QSocketNotifier>
#include <algorithm>
#include <functional>
#include <tcl.h>

namespace {

// While a command runs, events are looked at again after this pause.
constexpr int kBusyRetryMilliseconds = 20;
// File events served in one go; a descriptor still ready wakes Qt again.
constexpr int kFileEventsPerWakeUp = 64;

// The hooks are plain functions without client data, so they find the bridge through this pointer.
// While it is null, timer requests are dropped and file handlers go to Tcl's notifier alone.
TTclEventBridge* g_eventBridge = nullptr;

Tcl_NotifierProcs& BridgeHooks();

// Tcl's own notifier keeps its file handlers, so its waiting ("vwait")
// still sees them: the hook hands the call on with the hooks taken away.
void WithTclsOwnNotifier(const std::function<void()>& call) {
    // Empty entries select Tcl's built-in procedures. With the hooks left in,
    // Tcl_CreateFileHandler would call its own hook again without end.
    Tcl_NotifierProcs none{};
    Tcl_SetNotifier(&none);
    call();
    Tcl_SetNotifier(&BridgeHooks());
}

void BridgeSetTimer(const Tcl_Time* time) {
    if (!g_eventBridge)
        return;
    if (!time) {
        g_eventBridge->SetTimer(-1);
        return;
    }
    // Microseconds round up, so Qt does not wake before the deadline: 1 s and 500 us give 1000 +
    // 1499 / 1000 = 1001 ms. The cap of one day, 86400000 ms, keeps the value within an int.
    const long long milliseconds = static_cast<long long>(time->sec) * 1000 + (time->usec + 999) / 1000;
    g_eventBridge->SetTimer(static_cast<int>(std::min(milliseconds, 24LL * 3600 * 1000)));
}

void BridgeCreateFileHandler(int descriptor, int mask, Tcl_FileProc* proc, ClientData data) {
    WithTclsOwnNotifier([&] { Tcl_CreateFileHandler(descriptor, mask, proc, data); });
    if (g_eventBridge)
        g_eventBridge->WatchDescriptor(descriptor, mask);
}

void BridgeDeleteFileHandler(int descriptor) {
    WithTclsOwnNotifier([&] { Tcl_DeleteFileHandler(descriptor); });
    if (g_eventBridge)
        g_eventBridge->ForgetDescriptor(descriptor);
}

Tcl_NotifierProcs& BridgeHooks() {
    static Tcl_NotifierProcs hooks = [] {
        Tcl_NotifierProcs procs{};
        procs.setTimerProc = &BridgeSetTimer;
        procs.createFileHandlerProc = &BridgeCreateFileHandler;
        procs.deleteFileHandlerProc = &BridgeDeleteFileHandler;
        return procs;
    }();
    return hooks;
}

} // namespace

TTclEventBridge::TTclEventBridge() {
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &TTclEventBridge::ServeTimers);
    m_retry.setSingleShot(true);
    m_retry.setInterval(kBusyRetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        // The notifiers come back on before ServeTimers, which switches them off again if a
        // command still runs. ServeTimers also makes up for a deadline that passed meanwhile, as
        // m_deadline fires just once.
        for (auto& [descriptor, notifiers] : m_notifiers)
            for (auto& notifier : notifiers)
                notifier->setEnabled(true);
        ServeTimers();
    });
    g_eventBridge = this;
    Tcl_SetNotifier(&BridgeHooks());
}

TTclEventBridge::~TTclEventBridge() {
    // A bridge made later has taken over the hooks, which must then stay.
    if (g_eventBridge != this)
        return;
    Tcl_NotifierProcs none{};
    Tcl_SetNotifier(&none);
    g_eventBridge = nullptr;
}

void TTclEventBridge::SetTimer(int milliseconds) {
    if (milliseconds < 0)
        m_deadline.stop();
    else
        m_deadline.start(milliseconds);
}

void TTclEventBridge::WatchDescriptor(int descriptor, int mask) {
    // A new mask replaces the old one, so the former notifiers go first. TCL_READABLE |
    // TCL_WRITABLE, for example, ends with two notifiers on the descriptor.
    ForgetDescriptor(descriptor);
    auto& notifiers = m_notifiers[descriptor];
    const std::pair<int, QSocketNotifier::Type> kinds[] = {{TCL_READABLE, QSocketNotifier::Read},
                                                           {TCL_WRITABLE, QSocketNotifier::Write},
                                                           {TCL_EXCEPTION, QSocketNotifier::Exception}};
    for (const auto& [bit, type] : kinds) {
        if ((mask & bit) == 0)
            continue;
        notifiers.push_back(std::make_unique<QSocketNotifier>(descriptor, type));
        connect(notifiers.back().get(), &QSocketNotifier::activated, this, &TTclEventBridge::ServeFiles);
    }
}

// A handler may close its channel while its notifier's signal is still on
// the stack: the notifier goes later.
void TTclEventBridge::ForgetDescriptor(int descriptor) {
    const auto found = m_notifiers.find(descriptor);
    if (found == m_notifiers.end())
        return;
    for (auto& notifier : found->second) {
        // Switched off at once, since the descriptor may be closed before the deferred deletion
        // runs. release() keeps the erase below from deleting the notifier immediately.
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
    }
    m_notifiers.erase(found);
}

void TTclEventBridge::ServeTimers() {
    if (PutOffWhileBusy())
        return;
    // Tcl_ServiceAll does nothing in the mode TCL_SERVICE_NONE, so servicing is allowed for this
    // call and the former mode put back.
    const int mode = Tcl_SetServiceMode(TCL_SERVICE_ALL);
    Tcl_ServiceAll();
    Tcl_SetServiceMode(mode);
}

void TTclEventBridge::ServeFiles() {
    if (PutOffWhileBusy())
        return;
    for (int served = 0; served < kFileEventsPerWakeUp; ++served)
        if (Tcl_DoOneEvent(TCL_FILE_EVENTS | TCL_DONT_WAIT) == 0)
            break;
}

// A ready descriptor stays ready: its notifier sleeps meanwhile, or it would spin.
bool TTclEventBridge::PutOffWhileBusy() {
    if (!IsCommandRunning())
        return false;
    for (auto& [descriptor, notifiers] : m_notifiers)
        for (auto& notifier : notifiers)
            notifier->setEnabled(false);
    m_retry.start();
    return true;
}
