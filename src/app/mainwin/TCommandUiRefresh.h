#pragma once

#include <QTimer>
#include <functional>

class QObject;

// When the frame's command states refresh after a busy message. Asked for
// again and again before the event loop turns, they refresh once then: a
// stream of quick commands costs one refresh, not two a command. A busy
// state the commands do not show yet is shown at once, so whoever looks
// right after the message sees it, except while a request of the command
// executor runs: it shows busy once it has run for a moment (the engine
// pumps events while it works), so a stream of quick requests never flickers
// between busy and idle. Commands that show a request running show it ended
// as soon as it has returned.
class TCommandUiRefresh {
public:
    // The refresh made later is dropped with the context.
    TCommandUiRefresh(QObject* context, std::function<bool()> isBusy, std::function<void()> refresh);

    // A busy message moved the count.
    void AfterBusyMessage();
    void RefreshNow();
    // Once at the next turn of the event loop, however often asked before.
    void RefreshLater();

private:
    // The busy state waits for the running request or the moment to pass.
    bool WaitsForRequest() const;

    std::function<bool()> m_isBusy;
    std::function<void()> m_refresh;
    QTimer m_showBusy;
    // The refresh at the next turn of the event loop.
    QTimer m_later;
    bool m_showsBusy = false;
};
