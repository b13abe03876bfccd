#include "app/gui_util/TSignalEnd.h"

#include "engine/api/signal_end.h"
#include "engine/api/zorovure.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe from the handler into Qt's loop; -1 while no object listens.
int g_signalPipe[2] = {-1, -1};

void WriteSignalToPipe(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (g_signalPipe[1] >= 0 && write(g_signalPipe[1], &number, 1) != 1) {
        // A full pipe already holds a signal to end on.
    }
    errno = saved;
}

} // namespace

TSignalEnd::TSignalEnd() {
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TSignalEnd::OnSignal);
    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndingSignals)
        sigaction(signal, &action, nullptr);
}

TSignalEnd::~TSignalEnd() {
    if (!m_notifier)
        return;
    for (const int signal : kEndingSignals)
        std::signal(signal, SIG_DFL);
    m_notifier.reset();
    close(g_signalPipe[0]);
    close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

void TSignalEnd::OnSignal() {
    unsigned char number = 0;
    if (read(g_signalPipe[0], &number, 1) != 1)
        return;
    const int signal = number;
    util_printf("Info: Halvaro ends on signal %d (SIG%s)\n", signal, sigabbrev_np(signal));
    zorovure_end_on_signal();
    std::fflush(nullptr);
    // Ended of the signal itself, as if it had not been caught.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
