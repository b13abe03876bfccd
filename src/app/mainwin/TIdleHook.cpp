/*
 * Runs a handler in idle time by joining an application-wide event filter to a zero-interval
 * timer: the handler's FALSE stops the timer, and the next event seen by the filter starts it
 * again.
 */
#include "app/mainwin/TIdleHook.h"

#include <QCoreApplication>
#include <QEvent>

TIdleHook::TIdleHook(Handler handler) : m_handler(std::move(handler)) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &TIdleHook::OnTimeout);
}

TIdleHook::~TIdleHook() {
    Stop();
}

void TIdleHook::Start() {
    // A second Start leaves the filter as it is and just restarts the count.
    if (!m_started && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
        m_started = true;
    }
    m_idleCount = 0;
    m_timer.start();
}

void TIdleHook::Stop() {
    if (m_started && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    m_started = false;
    m_timer.stop();
}

bool TIdleHook::eventFilter(QObject* watched, QEvent* event) {
    // Any event but the idle timer's own begins a new idle period.
    if (watched != &m_timer) {
        m_idleCount = 0;
        if (!m_timer.isActive())
            m_timer.start();
    }
    return QObject::eventFilter(watched, event);
}

void TIdleHook::OnTimeout() {
    // Raised before the call, so the first call gets 1.
    if (!m_handler(++m_idleCount))
        m_timer.stop();
}
