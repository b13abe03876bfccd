// The content store over a real design: one content per object and scope,
// retiring on design changes, and retired contents that find their objects
// again after the sources changed.

#include "DesignFixture.h"
#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPort.h"
#include "engine/api/hier.h"

#include <QFile>

namespace {

// Replaces the whole file. The QFile closes when the function ends, so the text is on disk before
// the engine reads it. A failed open ends only this helper, not the test that called it.
void WriteSource(const QString& path, const char* text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST_F(DesignTest, OneContentPerObjectAndScope) {
    ReadFixture("hierarchy.v", "hierarchy");
    TDalContentInstance* u2 = Instance("u2.u1");
    ASSERT_NE(u2, nullptr);
    EXPECT_EQ(Instance("u2.u1"), u2);
    // An equal copy of the chain finds the cached content.
    const std::unique_ptr<TDalContentBase> chainCopy = u2->GetScopeParent()->Clone();
    EXPECT_EQ(TDalContentInstance::FindOrCreate(u2->GetEngineObject(),
                                                static_cast<TDalContentInstance*>(chainCopy.get())),
              u2);
    // A null scope is a key of its own: it gives a separate content for the same engine object,
    // and asking again returns that one.
    TDalContentInstance* bare = TDalContentInstance::FindOrCreate(u2->GetEngineObject(), nullptr);
    EXPECT_NE(bare, u2);
    EXPECT_EQ(TDalContentInstance::FindOrCreate(u2->GetEngineObject(), nullptr), bare);
    // Nets and pins under the two scopes are apart too.
    void* engineClk = hier_view_find_net_by_name(View("l2")->GetEngineObject(), "clk");
    EXPECT_NE(TDalContentNet::FindOrCreate(engineClk, u2), TDalContentNet::FindOrCreate(engineClk, bare));
    EXPECT_NE(u2->FindPin("clk"), bare->FindPin("clk"));
    EXPECT_EQ(u2->FindPin("clk"), u2->FindPin("clk"));
    // Copying a chain and changing the copy leaves the original alone.
    TDalContentInstance copy(*u2);
    // Cutting the parent off the copy shortens its name to "u2". Names run from the inner instance
    // outwards, so the original still reads "u2.u1".
    copy.SetScopeParent(nullptr);
    EXPECT_EQ(u2->GetRelativeName(nullptr), "u2.u1");
    EXPECT_EQ(copy.GetRelativeName(nullptr), "u2");
}

TEST_F(DesignTest, DesignChangesRetireAllButTheRoot) {
    ReadFixture("hierarchy.v", "hierarchy");
    TDalContentLibset* root = GetRootContent();
    TDalContentView* before = View("hierarchy");
    TDalContentNet* go = before->FindNet("go", nullptr);
    // These two kinds leave the store as it is: the look-up returns the same pointer as before.
    for (int kind : {16, 160}) {
        TDalMessage message("*", kind);
        message.SendTo("*");
        EXPECT_EQ(View("hierarchy"), before) << kind;
    }
    // After each of these kinds a look-up has to make a new content, equal to the old by Compare
    // but at another address. The old one is still readable then, so comparing the two is valid.
    // The root alone keeps its address, so it may be held across changes.
    for (int kind : {12, 13, 14, 15, 161, 162, 163, 164, 165}) {
        TDalMessage message("*", kind);
        message.SendTo("*");
        TDalContentView* after = View("hierarchy");
        EXPECT_NE(after, before) << kind;
        EXPECT_EQ(after->Compare(before, false), 0);
        EXPECT_EQ(GetRootContent(), root);
        // Moves on to the newest content, so that each kind has to retire something by itself.
        before = after;
    }
    // A retired content still answers from what it holds.
    EXPECT_EQ(go->GetName(), "go");
    EXPECT_EQ(go->GetPath(), "/sx0/work/hierarchy/rtl/go");
    EXPECT_NE(before->FindNet("go", nullptr), go);
}

TEST_F(DesignTest, RetiredContentsFindTheirObjectsAgainAfterTheSourcesChanged) {
    const QString source = QStringLiteral("changing.v");
    WriteSource(
        source,
        "module leaf (input a, output y);\n  assign y = ~a;\nendmodule\n"
        "module changing (input a, input b, output y, output z);\n"
        "  wire n1;\n  leaf u1 (.a(a), .y(n1));\n  leaf u2 (.a(n1), .y(y));\n  assign z = b;\nendmodule\n");
    Eval("read -format Verilog -design changing changing.v");
    SendDesignChanged();
    TDalContentView* view = View("changing");
    ASSERT_NE(view, nullptr);
    TDalContentInstance* u1 = view->FindInstance("u1", nullptr, false);
    TDalContentNet* n1 = view->FindNet("n1", nullptr);
    TDalContentPort* b = view->FindPort("b", false);
    TDalContentPin* pin = u1->FindPin("a");
    ASSERT_TRUE(u1 != nullptr && n1 != nullptr && b != nullptr && pin != nullptr);
    // Kept only to compare with the new handle and to ask the engine about it once the design is
    // gone.
    void* oldU1 = u1->GetEngineObject();

    // The new text keeps u1 and its pin a but drops net n1 and port b, so the contents taken above
    // cover both outcomes of Resolve.
    WriteSource(source, "module leaf (input a, output y);\n  assign y = ~a;\nendmodule\n"
                        "module changing (input a, output y);\n"
                        "  wire n2;\n  leaf u1 (.a(a), .y(n2));\n  leaf u2 (.a(n2), .y(y));\nendmodule\n");
    int code = TCL_OK;
    Eval("clean_all", &code);
    Eval("read -format Verilog -design changing changing.v", &code);
    ASSERT_EQ(code, TCL_OK);
    SendDesignChanged();
    // The old handle answers nothing now; the path leads to the new object.
    EXPECT_STREQ(hier_inst_get_name(oldU1), "");
    // Resolve finds the object by its path and also stores the new handle in the content, which
    // GetEngineObject then returns.
    void* found = u1->Resolve();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, oldU1);
    EXPECT_EQ(u1->GetEngineObject(), found);
    EXPECT_EQ(u1->Compare(View("changing")->FindInstance("u1", nullptr, false), false), 0);
    EXPECT_NE(pin->Resolve(), nullptr);
    EXPECT_EQ(pin->GetNet()->GetName(), "a");
    // Objects that are gone leave an empty, invalid content.
    EXPECT_EQ(n1->Resolve(), nullptr);
    EXPECT_FALSE(n1->IsValid());
    EXPECT_TRUE(n1->GetPath().isEmpty());
    EXPECT_EQ(b->Resolve(), nullptr);
    EXPECT_FALSE(b->IsValid());
    // While the engine holds the design nothing is looked up.
    GetDalManager()->Lock();
    // A locked engine also gives null, but here the content keeps its handle. Null from Resolve
    // therefore doesn't prove that the object is gone; IsValid or the path has to tell.
    EXPECT_EQ(u1->Resolve(), nullptr);
    EXPECT_EQ(u1->GetEngineObject(), found);
    GetDalManager()->Unlock();
}

TEST_F(DesignTest, NetBusesNeverResolve) {
    ReadFixture("hierarchy.v", "hierarchy");
    const std::unique_ptr<TDalContentNetBus> bus = View("hierarchy")->CreateBitBus("data", nullptr);
    ASSERT_NE(bus, nullptr);
    EXPECT_FALSE(bus->IsValid());
    // A net bus stands for several nets and has no object to look up. Trying it empties the bus:
    // the path is gone and the members can't be listed any more.
    EXPECT_EQ(bus->Resolve(), nullptr);
    EXPECT_TRUE(bus->GetPath().isEmpty());
    TDalContentArray<TDalContentNet> members;
    EXPECT_FALSE(bus->GetMemberNets(members));
}

} // namespace
