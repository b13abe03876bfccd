/*
 * Counts nested busy periods and checks that engine notifications raised inside them are held
 * until the last one ends. The engine's callback appends to one static list, and the refresh
 * passed with a busy message notes how long that list is at the time. Comparing the two shows
 * whether the command states were refreshed before or after the delivery.
 */
#include "app/mainwin/TBusyState.h"
#include "engine/api/zorovure.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// Held like every design notification.
constexpr int kCwdChangedEvent = VORTA_NOTIFY_CWD_CHANGED;

QList<int>& Delivered() {
    static QList<int> events;
    return events;
}

void RecordEvent(vorta_notify_event event, void*, int, int) {
    Delivered().append(event);
}

class BusyStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives a single test, so it is emptied before the callback can add to it.
        Delivered().clear();
        vorta_register_notify(&RecordEvent);
    }
    void TearDown() override { vorta_unregister_notify(&RecordEvent); }

    // One busy message; the refresh notes what the engine had delivered by then.
    int Busy(bool on) {
        return busy.OnBusyMessage(on, [this] { deliveredAtRefresh.append(Delivered().size()); });
    }
    static void NotifyEngineEvent() { notify_cwd_change_int(__FILE__, __LINE__); }

    TBusyState busy;
    QList<qsizetype> deliveredAtRefresh;
};

TEST_F(BusyStateTest, NestedPeriodsCountAndHoldTheEnginesNotificationsUntilTheLastEnds) {
    EXPECT_EQ(Busy(true), 1);
    EXPECT_EQ(Busy(true), 2);
    NotifyEngineEvent();
    EXPECT_TRUE(Delivered().isEmpty());
    EXPECT_EQ(Busy(false), 1);
    EXPECT_TRUE(Delivered().isEmpty()) << "one period is still open";
    EXPECT_EQ(Busy(false), 0);
    EXPECT_EQ(Delivered(), QList<int>({kCwdChangedEvent}));
    EXPECT_EQ(deliveredAtRefresh, QList<qsizetype>({0, 0, 0, 0})) << "the command states refresh first";

    EXPECT_EQ(Busy(false), 0) << "never below 0";
    EXPECT_EQ(deliveredAtRefresh.size(), 5) << "a surplus busy-off still refreshes";
    NotifyEngineEvent();
    EXPECT_EQ(Delivered().size(), 2) << "nothing is held outside a period";
}

// Increment and Decrement move the count without holding the engine, so the event arrives while
// the count is 1. The second Decrement finds 0 and leaves it there.
TEST_F(BusyStateTest, StartUpsOwnPeriodHoldsNothing) {
    busy.Increment();
    EXPECT_EQ(busy.GetCount(), 1);
    NotifyEngineEvent();
    EXPECT_EQ(Delivered().size(), 1);
    busy.Decrement();
    busy.Decrement();
    EXPECT_EQ(busy.GetCount(), 0);
}

TEST_F(BusyStateTest, PeriodsLeftOpenByAClosedFrameReleaseWhatTheEngineHolds) {
    Busy(true);
    Busy(true);
    NotifyEngineEvent();
    // One call ends both periods: the count goes from 2 to 0 and the held event is delivered.
    busy.EndOpenPeriods();
    EXPECT_EQ(busy.GetCount(), 0);
    EXPECT_EQ(Delivered(), QList<int>({kCwdChangedEvent}));
}

} // namespace
