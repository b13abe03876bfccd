// "API Database": the engine's notifications, delivered through the
// engine's own dispatcher to the registered callback, as tool messages, the
// lock of the registry and the notice of a new working directory.

#include "BrowserFixture.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalToolBase.h"
#include "design/browser/TDBApi.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "engine/api/hier.h"
#include "engine/core/notify.h"

#include <QCoreApplication>

namespace {

// Every message that reaches "*".
class TRecordingTool : public TDalToolBase {
public:
    TRecordingTool() : TDalToolBase(QStringLiteral("recorder"), QStringLiteral("Test")) {}
    int HandleMessage(TDalMessage& message) override {
        kinds << message.GetKind();
        return 0;
    }
    QList<int> kinds;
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
        TDBApi::SetViewsChangingHook([this] { ++viewsChanging; });
        api = dynamic_cast<TDBApi*>(GetDalManager()->FindApi(TDBApi::kName));
        ASSERT_NE(api, nullptr);
    }
    void TearDown() override {
        TDBApi::SetViewsChangingHook({});
        GetDalManager()->UnregisterTool(recorder);
        BrowserTest::TearDown();
    }

    TRecordingTool* recorder = nullptr;
    TDBApi* api = nullptr;
    int viewsChanging = 0;
};

struct Event {
    int event;
    int subcode;
    int type = 0; // the library set; 99: no kind of content
};

TEST_F(DbApiTest, EventsBecomeMessages) {
    struct Case {
        const char* title;
        QList<Event> events;
        QList<int> kinds;
        int viewsChanging;
        int pending;
    };
    const int none = TDBApi::kNoPendingChange;
    const Case cases[] = {
        {"subcode 3 is remembered, sent after", {{0, 3}, {1, 3}}, {14}, 1, none},
        {"subcode 4 announced, done without the views", {{0, 4}, {1, 4}}, {13, 161}, 1, none},
        {"a change done without announcement", {{1, 9}}, {16}, 0, none},
        {"another subcode leaves the change pending", {{0, 1}, {1, 2}}, {13}, 1, 1},
        {"until its own arrives", {{0, 1}, {1, 2}, {1, 1}}, {13, 15}, 2, none},
        {"an object without a content", {{0, 1, 99}}, {}, 0, none},
        {"announced during a lock: one refresh after it", {{3, 0}, {0, 1}, {4, 0}}, {12}, 1, none},
        {"a design-wide refresh", {{5, 0}}, {12}, 1, none},
        {"an unlock ends a pending change", {{0, 1}, {3, 0}, {4, 0}, {1, 2}}, {13, 12}, 2, none},
        {"a refresh ends a pending change", {{0, 6}, {5, 0}, {1, 0}}, {13, 12, 12}, 3, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        zorovure::Notify(4, hier_get_global_libset(), 0, 0);
        zorovure::Notify(5, hier_get_global_libset(), 0, 0);
        // A new list, not a cleared one: comparing a cleared QList with an empty
        // one hands memcmp a null pointer inside Qt.
        recorder->kinds = {};
        viewsChanging = 0;
        for (const Event& e : c.events)
            zorovure::Notify(e.event, e.type == 99 ? nullptr : hier_get_global_libset(), e.type, e.subcode);
        EXPECT_EQ(recorder->kinds, c.kinds);
        EXPECT_EQ(viewsChanging, c.viewsChanging);
        EXPECT_EQ(api->GetPendingChange(), c.pending);
    }
    zorovure::Notify(1, hier_get_global_libset(), 0, 1);
}

TEST_F(DbApiTest, LockWorkingDirectoryAndRefusedEdits) {
    ReadDemo();
    zorovure::Notify(3, hier_get_global_libset(), 0, 0);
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
    zorovure::Notify(4, hier_get_global_libset(), 0, 0);
    EXPECT_FALSE(GetDalManager()->IsLocked());
    // An empty selection carries no mark; setting one on nothing succeeds.
    EXPECT_FALSE(TDBApi::IsNoopt(none));
    EXPECT_TRUE(api->SetNoopt(none));

    TCwdNotices notices;
    frame->installEventFilter(&notices);
    zorovure::Notify(6, nullptr, 0, 0);
    frame->removeEventFilter(&notices);
    EXPECT_EQ(notices.count, 1);
}

} // namespace
