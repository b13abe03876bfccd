/*
 * Rate-limits calls to the registered update handler through one shared timestamp, and holds the
 * interrupt flag.
 */
#include "engine/core/update_pump.h"

#include "engine/core/callback_slots.h"

#include <chrono>

namespace zorovure {

namespace {

bool interrupt_requested = false;
std::chrono::steady_clock::time_point last_update;

} // namespace

void CallUpdateHandler() {
    // Stamped before the handler runs, so a due check made from inside it counts from this call's
    // start.
    last_update = std::chrono::steady_clock::now();
    if (auto handler = Callbacks().update)
        handler();
}

void CallUpdateHandlerIfDue() {
    if (std::chrono::steady_clock::now() - last_update >= std::chrono::milliseconds(kUpdateIntervalMs))
        CallUpdateHandler();
}

bool InterruptRequested() {
    return interrupt_requested;
}
void RequestInterrupt() {
    interrupt_requested = true;
}
void ClearInterrupt() {
    interrupt_requested = false;
}

} // namespace zorovure
