// "API Database": the engine's notifications, delivered through the
// engine's own dispatcher to the registered callback, as tool messages, the
// lock of the registry and the notice of a new working directory.

#include "BrowserFixture.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalToolBase.h"
#include "common/engine_events.h"
#include "design/browser/TDBApi.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "engine/api/hier.h"
#include "engine/core/notify.h"

#include <QApplication>

namespace {

// Every message that reaches "*", and whether a wait cursor was up then.
class TRecordingTool : public TDalToolBase {
public:
    TRecordingTool() : TDalToolBase(QStringLiteral("recorder"), QStringLiteral("Test")) {}
    int HandleMessage(TDalMessage& message) override {
        kinds << message.GetKind();
        if (QApplication::overrideCursor() != nullptr)
            ++underWaitCursor;
        return 0;
    }
    QList<int> kinds;
    int underWaitCursor = 0;
};

// The working-directory notices the main window gets.
class TCwdNotices : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == THVRMessageEvent::EventType() &&
            static_cast<THVRMessageEvent*>(event)->Message() == hvr_msg::kCwdChanged)
            ++count;
        return false;
    }
    int count = 0;
};

class DbApiTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        recorder = new TRecordingTool();
        ASSERT_TRUE(GetDalManager()->RegisterTool(recorder, false));
        api = dynamic_cast<TDBApi*>(GetDalManager()->FindApi(TDBApi::kName));
        ASSERT_NE(api, nullptr);
    }
    void TearDown() override {
        GetDalManager()->UnregisterTool(recorder);
        BrowserTest::TearDown();
    }

    TRecordingTool* recorder = nullptr;
    TDBApi* api = nullptr;
};

struct Event {
    vorta_notify_event event;
    int subcode;
    int type = 0; // the library set; 99: no kind of content
};

TEST_F(DbApiTest, EventsBecomeMessages) {
    using namespace halvaro_test::events;
    struct Case {
        const char* title;
        QList<Event> events;
        QList<int> kinds;
        int pending;
    };
    const int none = TDBApi::kNoPendingChange;
    const Case cases[] = {
        {"subcode 3 is remembered, sent after", {{kBefore, 3}, {kAfter, 3}}, {14}, none},
        {"subcode 4 announced, then done", {{kBefore, 4}, {kAfter, 4}}, {13, 161}, none},
        {"a change done without announcement", {{kAfter, 9}}, {16}, none},
        {"another subcode leaves the change pending", {{kBefore, 1}, {kAfter, 2}}, {13}, 1},
        {"until its own arrives", {{kBefore, 1}, {kAfter, 2}, {kAfter, 1}}, {13, 15}, none},
        {"an object without a content", {{kBefore, 1, 99}}, {}, none},
        {"announced during a lock: one refresh after it",
         {{kLock, 0}, {kBefore, 1}, {kUnlock, 0}},
         {12},
         none},
        {"a design-wide refresh", {{kRefresh, 0}}, {12}, none},
        {"an unlock ends a pending change",
         {{kBefore, 1}, {kLock, 0}, {kUnlock, 0}, {kAfter, 2}},
         {13, 12},
         none},
        {"a refresh ends a pending change", {{kBefore, 6}, {kRefresh, 0}, {kAfter, 0}}, {13, 12, 12}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        zorovure::Notify(kUnlock, hier_get_global_libset(), 0, 0);
        zorovure::Notify(kRefresh, hier_get_global_libset(), 0, 0);
        // A new list, not a cleared one: comparing a cleared QList with an empty
        // one hands memcmp a null pointer inside Qt.
        recorder->kinds = {};
        for (const Event& e : c.events)
            zorovure::Notify(e.event, e.type == 99 ? nullptr : hier_get_global_libset(), e.type, e.subcode);
        EXPECT_EQ(recorder->kinds, c.kinds);
        EXPECT_EQ(api->GetPendingChange(), c.pending);
    }
    zorovure::Notify(kAfter, hier_get_global_libset(), 0, 1);
    // The bridge only passes the change on; a window that makes itself
    // again shows the wait cursor itself.
    EXPECT_EQ(recorder->underWaitCursor, 0);
}

TEST_F(DbApiTest, LockWorkingDirectoryAndRefusedEdits) {
    using namespace halvaro_test::events;
    ReadDemo();
    zorovure::Notify(kLock, hier_get_global_libset(), 0, 0);
    EXPECT_TRUE(GetDalManager()->IsLocked());
    EXPECT_FALSE(api->IsAvailable());
    // Refused at once, nothing run.
    TDalContentArray<> none;
    const QStringList before = Transcript();
    for (bool answer : {api->Group(none), api->Ungroup(none), api->UngroupHier(none), api->Unmap(none),
                        api->Unfold(none), api->SetNoopt(none), api->ClearNoopt(none),
                        api->SetDontTouch(none), api->ClearDontTouch(none), api->ConnectToPort(none)})
        EXPECT_FALSE(answer);
    EXPECT_FALSE(api->SetPresentDesign(GetRootContent()));
    EXPECT_EQ(Transcript(), before);
    zorovure::Notify(kUnlock, hier_get_global_libset(), 0, 0);
    EXPECT_FALSE(GetDalManager()->IsLocked());
    // An empty selection carries no mark; setting one on nothing succeeds.
    EXPECT_FALSE(TDBApi::IsNoopt(none));
    EXPECT_TRUE(api->SetNoopt(none));

    TCwdNotices notices;
    frame->installEventFilter(&notices);
    zorovure::Notify(VORTA_NOTIFY_CWD_CHANGED, nullptr, 0, 0);
    frame->removeEventFilter(&notices);
    EXPECT_EQ(notices.count, 1);
}

} // namespace
