// The constraint tool on the real registry: start-up, the page list and the
// design-change messages, with the real engine behind the API.

#include "ConstraintFixture.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TDalToolBase.h"
#include "constraints/api/TConsApi.h"
#include "constraints/tool/TCnsTool.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentView.h"
#include "engine/api/constraint_types.h"

#include <memory>

namespace {

using ToolTest = ConstraintTest;

TEST_F(ToolTest, StartUpRegistersTheApiAndTheToolOnTheLibrarySet) {
    EXPECT_EQ(api->GetNameField(), QStringLiteral("API Constraint"));
    TCnsTool* tool = Tool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetName(), GetRootContent()->GetToolPath(QStringLiteral("Constraint Tool")));
    // The flow bar's pages, made with the frame before the tool, are attached.
    ASSERT_FALSE(bar->GetConstraintPages().isEmpty());
    for (const auto& [page, title] : bar->GetConstraintPages())
        EXPECT_EQ(tool->GetPages().count(qobject_cast<TCnsPageBase*>(page)), 1) << title.toStdString();
    // No window: showing answers TRUE and opens nothing.
    EXPECT_TRUE(tool->Show(true, 0, 0));
    EXPECT_EQ(tool->GetDocument(), nullptr);
}

TEST_F(ToolTest, PagesAttachOnceAndDetachAtTheirEnd) {
    auto page = std::make_unique<TRecordingPage>();
    EXPECT_EQ(Tool()->GetPages().count(page.get()), 1);
    EXPECT_EQ(SendToTool(DalMsgAttachWindow, page.get()), 0);
    EXPECT_EQ(Tool()->GetPages().count(page.get()), 1);
    EXPECT_EQ(SendToTool(DalMsgAttachWindow), 1);
    EXPECT_EQ(SendToTool(DalMsgDetachWindow), 1);
    const TCnsPageBase* gone = page.get();
    page.reset();
    EXPECT_EQ(Tool()->GetPages().count(gone), 0);
    EXPECT_EQ(SendToTool(DalMsgConstraintEvent), 0);
}

// Both messages are forced: a page made or destroyed while the engine holds
// the registry locked still joins and leaves the list.
TEST_F(ToolTest, AttachAndDetachReachTheToolWhileTheRegistryIsLocked) {
    GetDalManager()->Lock();
    auto page = std::make_unique<TRecordingPage>();
    EXPECT_EQ(Tool()->GetPages().count(page.get()), 1);
    const TCnsPageBase* gone = page.get();
    page.reset();
    GetDalManager()->Unlock();
    EXPECT_EQ(Tool()->GetPages().count(gone), 0);
}

TEST_F(ToolTest, DesignChangesRebuildOrResetTheTablesAndTellThePages) {
    TRecordingPage page;
    ReadTreeFixture();
    page.notices.clear();
    SendDesignChanged();
    TDalContentView* present = GetPresentDesignContent();
    ASSERT_NE(present, nullptr);
    ASSERT_NE(api->GetDesign(), nullptr);
    EXPECT_EQ(api->GetDesign()->GetPath(), present->GetPath());
    EXPECT_FALSE(api->IsTablesReset());
    ASSERT_NE(api->GetPortTable(), nullptr);
    EXPECT_EQ(page.notices, QList<int>{DalMsgDesignChanged});

    struct Case {
        const char* name;
        int kind;
        bool withObject;
        int answer;
        bool reset;
        QList<int> notices;
    };
    const Case cases[] = {
        {"13 without objects: nothing", DalMsgDesignChanging, false, 2, false, {}},
        {"13 with objects: reset, told", DalMsgDesignChanging, true, 0, true, {DalMsgDesignChanging}},
        {"15: rebuilt, told as 12", DalMsgPresentDesignChanged, false, 0, false, {DalMsgDesignChanged}},
        {"16 outside Apply: rebuilt",
         DalMsgConstraintAttributesChanged,
         false,
         0,
         false,
         {DalMsgDesignChanged}},
        {"165: rebuilt", DalMsgRenamed, false, 0, false, {DalMsgDesignChanged}},
        {"160 with a design: rebuilt", DalMsgObjectChanged, false, 0, false, {DalMsgDesignChanged}},
        {"170: relayed", DalMsgConstraintsApplied, false, 0, false, {DalMsgConstraintsApplied}},
        {"14: not the tool's", DalMsgLibrariesChanged, false, 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        api->RebuildTables(present);
        // A new list, not a cleared one: comparing a cleared QList with an empty
        // one hands memcmp a null pointer inside Qt.
        page.notices = {};
        EXPECT_EQ(SendToTool(c.kind, nullptr, c.withObject ? present : nullptr), c.answer);
        EXPECT_EQ(api->IsTablesReset(), c.reset);
        EXPECT_EQ(page.notices, c.notices);
    }
}

TEST_F(ToolTest, WithoutPresentDesignMessage12BindsTheRootAnd160ClearsTheDesign) {
    TRecordingPage page;
    ReadTreeFixture();
    Eval(QStringLiteral("clean_all"));
    SendToTool(DalMsgDesignChanged);
    EXPECT_EQ(api->GetDesign(), GetRootContent());
    EXPECT_TRUE(api->IsTablesReset());
    page.notices.clear();
    EXPECT_EQ(SendToTool(DalMsgObjectChanged), 0);
    EXPECT_EQ(api->GetDesign(), nullptr);
    EXPECT_TRUE(api->IsTablesReset());
    EXPECT_EQ(page.notices, QList<int>{DalMsgDesignChanged});
}

// Records the kinds of the messages sent to every tool.
class TKindListener : public TDalToolBase {
public:
    TKindListener() : TDalToolBase(QStringLiteral("kinds"), QStringLiteral("Test")) {}
    int HandleMessage(TDalMessage& message) override {
        kinds.append(message.GetKind());
        return 0;
    }
    QList<int> kinds;
};

// The engine tells of the API's own commands while they run (16): the tool
// ignores it, so the pages keep their selection; afterwards 16 rebuilds.
TEST_F(ToolTest, TheApisOwnCommandsDoNotRebuildTheTables) {
    ReadTreeFixture();
    auto* listener = new TKindListener;
    ASSERT_TRUE(GetDalManager()->RegisterTool(listener, false));
    TRecordingPage page;
    AddPortRecord(*api->GetPortTable(), QStringLiteral("en"), "ARRIVAL_TIME", "2");
    EXPECT_TRUE(api->Apply(false));
    const QList<int> seen = listener->kinds;
    GetDalManager()->UnregisterTool(listener);
    EXPECT_TRUE(Transcript().contains(QStringLiteral("->set_attribute -port"))) << Transcript().toStdString();
    EXPECT_TRUE(seen.contains(DalMsgConstraintAttributesChanged));
    EXPECT_EQ(page.notices, QList<int>{});
    EXPECT_FALSE(api->IsRunning());

    EXPECT_EQ(SendToTool(DalMsgConstraintAttributesChanged), 0);
    EXPECT_EQ(page.notices, QList<int>{DalMsgDesignChanged});
    cstr_list* records = nullptr;
    const QByteArray key = (QString::fromUtf8(api->GetPortTable()->ViewKey().c_str()) + ".en").toUtf8();
    ASSERT_TRUE(api->GetPortTable()->Lookup(key.constData(), records));
    cstr* record = cstr_table::FindRecord(records, "ARRIVAL_TIME");
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->IsModified());
    EXPECT_STREQ(record->GetValue().c_str(), "2");
}

} // namespace
