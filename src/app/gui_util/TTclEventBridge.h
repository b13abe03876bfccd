#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

class QSocketNotifier;

// Serves Tcl's event sources (timers of "after", idle scripts, file events of
// "fileevent") from Qt's event loop while the program idles: Tcl tells the
// next deadline and the descriptors it waits on, Qt wakes up for them, and
// nothing polls while nothing is due. Tcl's own waiting ("vwait", "update")
// works as before. While a command runs, events wait for its end, so no
// script nests in it. One bridge at a time serves the process.
class TTclEventBridge : public QObject {
public:
    TTclEventBridge();
    ~TTclEventBridge() override;
    TTclEventBridge(const TTclEventBridge&) = delete;
    TTclEventBridge& operator=(const TTclEventBridge&) = delete;

    // Tcl's notifier hooks.
    void SetTimer(int milliseconds);
    void WatchDescriptor(int descriptor, int mask);
    void ForgetDescriptor(int descriptor);

private:
    void ServeTimers();
    void ServeFiles();
    // TRUE when a command runs: the events are looked at again shortly.
    bool PutOffWhileBusy();

    QTimer m_deadline;
    QTimer m_retry;
    std::map<int, std::vector<std::unique_ptr<QSocketNotifier>>> m_notifiers;
};
