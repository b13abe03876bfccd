#include "engine/core/update_pump.h"

#include "engine/core/callback_slots.h"

namespace zorovure {

namespace {

bool interrupt_requested = false;

} // namespace

void CallUpdateHandler() {
    if (auto handler = Callbacks().update)
        handler();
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
