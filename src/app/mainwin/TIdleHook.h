#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Idle time for the application: once the event queue is empty the handler is
// called again and again with the number of the call in this idle period
// (1, 2, ...) for as long as it answers TRUE. After a FALSE it rests until
// some other event arrives; that event starts a new idle period.
class TIdleHook : public QObject {
public:
    using Handler = std::function<bool(int idleCount)>;

    explicit TIdleHook(Handler handler);
    ~TIdleHook() override;

    // Watches the application's events and begins the first idle period.
    void Start();
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTimeout();

    Handler m_handler;
    // A zero-interval timer fires only when no other event waits.
    QTimer m_timer;
    int m_idleCount = 0;
    bool m_started = false;
};
