// A receiver that unregisters another one while an event is being delivered
// (the front end drops its database interface when the tool manager goes
// away): the removed receiver hears nothing more, not even the rest of that
// event.

#include "engine/api/zorovure.h"
#include "engine/core/notify.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine_test {

namespace {

std::vector<int> g_heard;

void Second(vorta_notify_event event, void*, int, int) {
    g_heard.push_back(event);
}

void First(vorta_notify_event, void*, int, int) {
    vorta_unregister_notify(Second);
}

} // namespace

TEST(NotifyReceivers, ReceiverRemovedDuringDeliveryHearsNothingMore) {
    g_heard.clear();
    vorta_register_notify(First);
    vorta_register_notify(Second);
    zorovure::Notify(VORTA_NOTIFY_LOCK, nullptr, 0, 0);
    zorovure::Notify(VORTA_NOTIFY_UNLOCK, nullptr, 0, 0);
    vorta_unregister_notify(First);
    vorta_unregister_notify(Second);
    EXPECT_TRUE(g_heard.empty());
}

} // namespace engine_test
