#pragma once

#include <functional>

class QObject;

// When the frame's command states refresh after a busy message. Asked for
// again and again before the event loop turns, they refresh once then: a
// stream of quick commands costs one refresh, not two a command. A busy
// state the commands do not show yet is shown at once, so whoever looks
// right after the message sees it, except when a request of the command
// executor starts: one that returns before the event loop turns was never
// seen running, and a longer one pumps events and shows it then. Commands
// that show a request running show it ended as soon as it has returned.
class TCommandUiRefresh {
public:
    // The refresh made later is dropped with the context.
    TCommandUiRefresh(QObject* context, std::function<bool()> isBusy, std::function<void()> refresh);

    // A busy message moved the count; requestStarting: a request of the
    // executor sent it as it began.
    void AfterBusyMessage(bool requestStarting);
    void RefreshNow();
    // Once at the next turn of the event loop, however often asked before.
    void RefreshLater();

private:
    QObject* m_context;
    std::function<bool()> m_isBusy;
    std::function<void()> m_refresh;
    bool m_pending = false;
    bool m_showsBusy = false;
};
