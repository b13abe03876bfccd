#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QSocketNotifier;
struct Tcl_Interp;

// Runs the Tcl file events of one channel of the interpreter (its fileevent
// scripts) while the Qt event loop runs, as soon as the channel's descriptor
// is readable. While a command runs they wait for it to end, so no script
// nests in it. Watching stops when the channel is closed.
class TTclChannelWatcher : public QObject {
public:
    TTclChannelWatcher(Tcl_Interp* interp, const QString& channelName);
    ~TTclChannelWatcher() override;

    bool IsWatching() const { return m_notifier != nullptr; }

private:
    void OnReadable();
    bool ChannelIsOpen() const;

    Tcl_Interp* m_interp;
    QByteArray m_channelName;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_retry;
};
