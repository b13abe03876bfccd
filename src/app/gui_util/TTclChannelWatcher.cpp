/*
 * Ties one Tcl channel to Qt's event loop. The constructor looks the channel up by name and puts a
 * read notifier on its descriptor; OnReadable then runs the pending Tcl file events, or puts them
 * off with the retry timer while a command runs. Once the channel is gone the notifier is dropped
 * for good.
 */
#include "app/gui_util/TTclChannelWatcher.h"

#include "app/gui_util/tcleval.h"

#include <QSocketNotifier>
#include <tcl.h>

namespace {
constexpr int kRetryMilliseconds = 100;
}

TTclChannelWatcher::TTclChannelWatcher(Tcl_Interp* interp, const QString& channelName)
    : m_interp(interp), m_channelName(channelName.toUtf8()) {
    Tcl_Channel channel =
        interp != nullptr ? Tcl_GetChannel(interp, m_channelName.constData(), nullptr) : nullptr;
    ClientData handle = nullptr;
    if (channel == nullptr || Tcl_GetChannelHandle(channel, TCL_READABLE, &handle) != TCL_OK)
        return;
    // On Unix Tcl hands out the file descriptor itself in the pointer-sized handle, so it is
    // converted and not dereferenced.
    const auto descriptor = static_cast<qintptr>(reinterpret_cast<std::intptr_t>(handle));
    m_notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TTclChannelWatcher::OnReadable);
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, &TTclChannelWatcher::OnReadable);
}

TTclChannelWatcher::~TTclChannelWatcher() = default;

bool TTclChannelWatcher::ChannelIsOpen() const {
    const bool open = Tcl_GetChannel(m_interp, m_channelName.constData(), nullptr) != nullptr;
    // A failed lookup leaves its message in the interpreter's result.
    Tcl_ResetResult(m_interp);
    return open;
}

void TTclChannelWatcher::OnReadable() {
    if (m_notifier == nullptr)
        return;
    // The descriptor stays readable, so a notifier left on would spin while
    // the command runs; it sleeps and looks again.
    if (IsCommandRunning()) {
        m_notifier->setEnabled(false);
        m_retry.start();
        return;
    }
    // Without TCL_DONT_WAIT the last pass would block Qt's loop.
    while (Tcl_DoOneEvent(TCL_FILE_EVENTS | TCL_DONT_WAIT) != 0) {
    }
    if (!ChannelIsOpen()) {
        m_notifier.reset();
        return;
    }
    m_notifier->setEnabled(true);
}
