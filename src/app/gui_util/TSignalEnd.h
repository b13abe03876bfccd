#pragma once

// Ends the program on SIGTERM, SIGINT and SIGHUP the way a careful user
// would: the running tools are killed, the engine's scratch folder removed,
// and the program ends of the signal, so whoever sent it sees that. The
// handler only writes the signal into a pipe; Qt's loop (also pumped while
// the engine works) does the rest.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

class TSignalEnd : public QObject {
public:
    TSignalEnd();
    ~TSignalEnd() override;
    TSignalEnd(const TSignalEnd&) = delete;
    TSignalEnd& operator=(const TSignalEnd&) = delete;

private:
    void OnSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
