/*
 * Tests how engine notifications reach a registered receiver, with and without a hold. Receiver
 * copies the four arguments of an event into the shared `received` list, which is emptied before
 * each test. Holds nest: events fired meanwhile are queued until as many sends as holds have been
 * made, and then go out in the order they were fired. Lock and unlock events bypass the queue.
 */
#include "engine/core/notify.h"
#include "engine_fixture.h"

#include <vector>

namespace engine_test {
namespace {

struct Received {
    int event;
    void* object;
    int type;
    int subcode;
    // Memberwise equality lets the tests compare whole lists of records in one check.
    bool operator==(const Received&) const = default;
};

std::vector<Received> received;

void Receiver(vorta_notify_event event, void* object, int type, int subcode) {
    received.push_back({event, object, type, subcode});
}

class Notifications : public ::testing::Test {
protected:
    void SetUp() override {
        received.clear();
        vorta_register_notify(Receiver);
    }
    void TearDown() override {
        // The hold depth lives in the engine and outlasts the fixture object. A test that stops
        // early could leave it above zero and make the next test's events wait, so it is brought
        // down here, one level per send.
        while (zorovure::NotifyHoldDepth() > 0)
            vorta_send_held_notify_int(__FILE__, __LINE__);
        vorta_unregister_notify(Receiver);
    }
    // Just its address matters: it shows that the object pointer arrives unchanged.
    int object_ = 0;
};

TEST_F(Notifications, NestedHoldsDeliverInOrderOnlyAtTheLastSend) {
    vorta_hold_notify_int(__FILE__, __LINE__);
    vorta_hold_notify_int(__FILE__, __LINE__);
    // The subcode is the event value plus 10, which ties each record to its event:
    // VORTA_NOTIFY_REFRESH has the value 5 and has to arrive with subcode 15.
    for (vorta_notify_event event :
         {VORTA_NOTIFY_BEFORE_CHANGE, VORTA_NOTIFY_AFTER_CHANGE, VORTA_NOTIFY_OBJECT_CHANGED,
          VORTA_NOTIFY_REFRESH, VORTA_NOTIFY_CWD_CHANGED})
        zorovure::Notify(event, &object_, 3, event + 10);
    EXPECT_TRUE(received.empty());
    vorta_send_held_notify_int(__FILE__, __LINE__);
    // The first send lowers the depth from 2 to 1, so nothing may be delivered yet.
    EXPECT_TRUE(received.empty());
    vorta_send_held_notify_int(__FILE__, __LINE__);
    const std::vector<Received> expected = {{0, &object_, 3, 10},
                                            {1, &object_, 3, 11},
                                            {2, &object_, 3, 12},
                                            {5, &object_, 3, 15},
                                            {6, &object_, 3, 16}};
    EXPECT_EQ(received, expected);
}

TEST_F(Notifications, LockAndUnlockAreNeverHeld) {
    vorta_hold_notify_int(__FILE__, __LINE__);
    zorovure::Notify(VORTA_NOTIFY_BEFORE_CHANGE, nullptr, 3, 0);
    zorovure::Notify(VORTA_NOTIFY_LOCK, nullptr, 0, 0);
    zorovure::Notify(VORTA_NOTIFY_UNLOCK, nullptr, 0, 0);
    zorovure::Notify(VORTA_NOTIFY_AFTER_CHANGE, nullptr, 3, 0);
    // The lock (3) and unlock (4) arrive while the hold is still open, ahead of the change event
    // that was fired before them.
    EXPECT_EQ(received, (std::vector<Received>{{3, nullptr, 0, 0}, {4, nullptr, 0, 0}}));
    vorta_send_held_notify_int(__FILE__, __LINE__);
    // The two held change events follow the two records already there, which makes four.
    EXPECT_EQ(received.size(), 4u);
    EXPECT_EQ(received[2].event, 0);
    EXPECT_EQ(received[3].event, 1);
}

TEST_F(Notifications, WithoutHoldEventsGoAtOnceAndExtraSendsStayAtZero) {
    zorovure::Notify(VORTA_NOTIFY_AFTER_CHANGE, nullptr, 3, 2);
    EXPECT_EQ(received.size(), 1u);
    // Sends without a hold must not take the depth below zero. At -2, the next hold would give -1
    // instead of 1, and the refresh event below might not be held.
    vorta_send_held_notify_int(__FILE__, __LINE__);
    vorta_send_held_notify_int(__FILE__, __LINE__);
    EXPECT_EQ(zorovure::NotifyHoldDepth(), 0);
    vorta_hold_notify_int(__FILE__, __LINE__);
    zorovure::Notify(VORTA_NOTIFY_REFRESH, nullptr, 0, 0);
    EXPECT_EQ(received.size(), 1u);
    vorta_send_held_notify_int(__FILE__, __LINE__);
    EXPECT_EQ(received.size(), 2u);
}

// A receiver that fires an event of its own while held events are delivered
// must not overtake the rest of the queue.
void Chaining(vorta_notify_event event, void*, int, int) {
    // Reacting to this one event keeps the receiver from answering its own notification without
    // end.
    if (event == VORTA_NOTIFY_BEFORE_CHANGE)
        zorovure::Notify(VORTA_NOTIFY_OBJECT_CHANGED, nullptr, 0, 99);
}

TEST_F(Notifications, EventsFiredDuringDeliveryKeepTheirOrder) {
    vorta_register_notify(Chaining);
    vorta_hold_notify_int(__FILE__, __LINE__);
    zorovure::Notify(VORTA_NOTIFY_BEFORE_CHANGE, nullptr, 0, 1);
    zorovure::Notify(VORTA_NOTIFY_AFTER_CHANGE, nullptr, 0, 1);
    vorta_send_held_notify_int(__FILE__, __LINE__);
    // TearDown removes Receiver alone, so Chaining is removed here, and before the ASSERT, which
    // would leave the test early when it fails.
    vorta_unregister_notify(Chaining);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].event, 0);
    EXPECT_EQ(received[1].event, 1);
    // Fired while event 0 was being delivered, this one still comes third, behind the event 1 that
    // was already queued.
    EXPECT_EQ(received[2], (Received{2, nullptr, 0, 99}));
}

TEST_F(Notifications, UnregisteredReceiverHearsNothingAndDoubleRegistrationCountsOnce) {
    // SetUp has registered Receiver already. One event must still give one record, and a single
    // unregister must be enough to silence it.
    vorta_register_notify(Receiver);
    zorovure::Notify(VORTA_NOTIFY_AFTER_CHANGE, nullptr, 0, 0);
    EXPECT_EQ(received.size(), 1u);
    vorta_unregister_notify(Receiver);
    zorovure::Notify(VORTA_NOTIFY_AFTER_CHANGE, nullptr, 0, 0);
    EXPECT_EQ(received.size(), 1u);
}

class CwdNotification : public EngineFixture {};

TEST_F(CwdNotification, CdChangeFiresEventSix) {
    // This fixture does not share the SetUp of Notifications, so the test clears the list and
    // registers the receiver itself.
    received.clear();
    vorta_register_notify(Receiver);
    notify_cwd_change_int(__FILE__, __LINE__);
    vorta_unregister_notify(Receiver);
    EXPECT_EQ(received, (std::vector<Received>{{6, nullptr, 0, 0}}));
}

} // namespace
} // namespace engine_test
