/*
 * Counts nested busy periods and ties the engine's holding and delivering of notifications to
 * them.
 */
#include "app/mainwin/TBusyState.h"

#include "engine/api/zorovure.h"

void TBusyState::Decrement() {
    // A surplus busy-off stays at 0, so the next busy-on still counts 1.
    if (m_count > 0)
        --m_count;
}

int TBusyState::OnBusyMessage(bool on, const std::function<void()>& refreshCommandUi) {
    if (on) {
        ++m_count;
        vorta_hold_notify_int(__FILE__, __LINE__);
    } else {
        Decrement();
    }
    refreshCommandUi();
    if (!on)
        vorta_send_held_notify_int(__FILE__, __LINE__);
    return m_count;
}

void TBusyState::EndOpenPeriods() {
    for (; m_count > 0; --m_count)
        vorta_send_held_notify_int(__FILE__, __LINE__);
}
