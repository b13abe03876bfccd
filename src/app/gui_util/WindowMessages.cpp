/*
 * Carries a numbered message to a QObject as a custom Qt event, either sent with an answer or
 * posted without one.
 */
#include "app/gui_util/WindowMessages.h"

#include <QCoreApplication>

THVRMessageEvent::THVRMessageEvent(unsigned message, WPARAM wParam, LPARAM lParam)
    : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

QEvent::Type THVRMessageEvent::EventType() {
    // Registered once, so senders and handlers compare against the same number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

LRESULT SendHvrMessage(QObject* target, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (!target)
        return 0;
    THVRMessageEvent event(message, wParam, lParam);
    QCoreApplication::sendEvent(target, &event);
    return event.Result();
}

void PostHvrMessage(QObject* target, unsigned message, WPARAM wParam, LPARAM lParam) {
    // Must be on the heap: Qt's event queue takes ownership and deletes it.
    if (target)
        QCoreApplication::postEvent(target, new THVRMessageEvent(message, wParam, lParam));
}
