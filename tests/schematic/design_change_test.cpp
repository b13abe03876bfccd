// The schematics hear the engine's design notifications on their own: with
// no browser open, a design change still greys every open schematic.

#include "SchematicTestSupport.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "common/engine_events.h"
#include "design/browser/TDBApi.h"
#include "engine/api/hier.h"
#include "engine/core/notify.h"
#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewTool.h"
#include "schematic/TSchematicChangeFollower.h"

#include <QCoreApplication>

namespace {

// No browser hears the engine: one an earlier test of the program made stops
// hearing it for the test, as if it were not there.
class SchematicDesignChangeTest : public SchematicTest {
protected:
    void SetUp() override {
        SchematicTest::SetUp();
        bridged = GetDalManager()->FindApi(TDBApi::kName) != nullptr;
        vorta_unregister_notify(&TDBApi::OnEngineNotify);
    }
    void TearDown() override {
        if (bridged)
            vorta_register_notify(&TDBApi::OnEngineNotify);
        if (document != nullptr)
            document->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SchematicTest::TearDown();
    }

    bool bridged = false;
    TNLViewDoc* document = nullptr;
};

TEST_F(SchematicDesignChangeTest, AnOpenSchematicGreysOnADesignChangeWithNoBrowser) {
    auto* tool =
        dynamic_cast<TDalGuiTool*>(GetDalManager()->CreateTool(top, TNLViewTool::kName, false, true, 0, 0));
    ASSERT_NE(tool, nullptr);
    document = dynamic_cast<TNLViewDoc*>(tool->GetDocument());
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(false);
    ASSERT_FALSE(document->GetSchematicControl()->IsGreyMode());

    zorovure::Notify(VORTA_NOTIFY_BEFORE_CHANGE, hier_get_global_libset(), 0, 0);
    zorovure::Notify(VORTA_NOTIFY_AFTER_CHANGE, hier_get_global_libset(), 0, 0);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetSchematicControl()->IsGreyMode());
}

struct FollowedEvent {
    vorta_notify_event event;
    int subcode;
    bool hasContent = true;
};

// When the design's views are told they go stale: the pairs of a change, a
// lock and a refresh as the engine sends them.
TEST_F(SchematicDesignChangeTest, TheViewsAreToldAsAChangeIsAnnouncedOrDone) {
    using namespace halvaro_test::events;
    struct Case {
        const char* title;
        QList<FollowedEvent> events;
        int viewsChanging;
        int pending;
    };
    const int none = TDesignChangeFollower::kNoPendingChange;
    const Case cases[] = {
        {"subcode 3 is remembered, told after", {{kBefore, 3}, {kAfter, 3}}, 1, none},
        {"subcode 4 told announced, not done", {{kBefore, 4}, {kAfter, 4}}, 1, none},
        {"subcode 0 told announced and done", {{kBefore, 0}, {kAfter, 0}}, 2, none},
        {"a change done without announcement", {{kAfter, 9}}, 0, none},
        {"another subcode leaves the change pending", {{kBefore, 1}, {kAfter, 2}}, 1, 1},
        {"until its own arrives", {{kBefore, 1}, {kAfter, 2}, {kAfter, 1}}, 2, none},
        {"an object without a content", {{kBefore, 1, false}}, 0, none},
        {"announced during a lock: once after it", {{kLock, 0}, {kBefore, 1}, {kUnlock, 0}}, 1, none},
        {"a lock with no change in it", {{kLock, 0}, {kUnlock, 0}}, 0, none},
        {"a design-wide refresh", {{kRefresh, 0}}, 1, none},
        {"an unlock ends a pending change", {{kBefore, 1}, {kLock, 0}, {kUnlock, 0}, {kAfter, 2}}, 2, none},
        {"a refresh ends a pending change", {{kBefore, 6}, {kRefresh, 0}, {kAfter, 0}}, 3, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        int viewsChanging = 0;
        TSchematicChangeFollower follower([&viewsChanging] { ++viewsChanging; });
        for (const FollowedEvent& e : c.events)
            follower.Follow(e.event, e.hasContent ? top : nullptr, e.subcode);
        EXPECT_EQ(viewsChanging, c.viewsChanging);
        EXPECT_EQ(follower.GetPendingChange(), c.pending);
    }
}

} // namespace
