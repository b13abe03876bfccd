// Names, paths and design names of every kind of content, the path and bus
// name rules, and renames.

#include "DesignFixture.h"
#include "app/toolframe/DalContentNames.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalToolBase.h"
#include "design/content/BusNames.h"
#include "design/content/ContentLookup.h"
#include "design/content/ContentNames.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"
#include "engine/api/hier.h"

#include <algorithm>

namespace {

// A tool that keeps the kind and text of every message it hears.
class ListeningTool : public TDalToolBase {
public:
    ListeningTool() : TDalToolBase(QStringLiteral("listener"), QStringLiteral("Listener")) {}
    // Each message becomes one string, such as 165:_core for kind 165 with the text _core, so a
    // test can compare kinds, texts and order in one go.
    int HandleMessage(TDalMessage& message) override {
        heard.append(QString::number(message.GetKind()) + QLatin1Char(':') + message.GetText());
        return 0;
    }
    // Messages pile up in the order they arrive until a test clears the list, which lets it check
    // one step at a time.
    QStringList heard;
};

TEST(ContentNames, BusNamesJoinsAndPathComponents) {
    // A step of 1 or -1 goes without saying, since the bounds already show the direction; a step
    // of 2 is added after a comma. A left bound of -1 means there is no range, and the bare name
    // comes back.
    EXPECT_EQ(FormatBusName("d", 7, 0, 1), "d[7:0]");
    EXPECT_EQ(FormatBusName("d", 7, 0, -1), "d[7:0]");
    EXPECT_EQ(FormatBusName("d", 7, 0, 2), "d[7:0,2]");
    EXPECT_EQ(FormatBusName("d", -1, 0, 1), "d");
    // However many of the two parts bring a separator to the joint, one remains there. The first
    // flag asks for a separator in front, the second for one at the end; an empty first part still
    // gets the leading one.
    EXPECT_EQ(JoinPath("/a/", "/b", '/', true, false), "/a/b");
    EXPECT_EQ(JoinPath(QString(), "b", '/', true, false), "/b");
    EXPECT_EQ(JoinPath("a", "b", '/', false, true), "a/b/");
    // Splitting a full path leaves an empty string and the root in front, so component 1 is found
    // at index 2. A path that starts at the library has it at index 0, and both forms answer work.
    const QStringList full = QString("/sx0/work/top/rtl/u1").split('/');
    EXPECT_EQ(GetPathComponent(full, 1), "work");
    EXPECT_EQ(GetPathComponent(full, 4), "u1");
    EXPECT_EQ(GetPathComponent(QString("work/top/rtl/u1").split('/'), 1), "work");
    EXPECT_EQ(GetPathComponent(QString("/sx0/l/c/v/i/p").split('/'), 7), "p");
    // Splitting an empty path gives a list with one empty string. Asking it for a component yields
    // an empty string and does not read beyond the list.
    EXPECT_EQ(GetPathComponent(QStringList{QString()}, 1), "");

    struct Bit {
        const char* name;
        bool bit;
        const char* base;
        int index;
    };
    // Round brackets count like square ones, and text behind the bracket joins the base, so a[3]_x
    // gives a_x. Hexadecimal, signs and blanks are read. Text that is no number still makes a bit,
    // with index 0. An index keeps its low 16 bits: 65537 - 65536 is 1. A missing base or empty
    // brackets make it no bit at all.
    for (const Bit& c :
         {Bit{"a[3]", true, "a", 3}, Bit{"a(3)", true, "a", 3}, Bit{"a[3]_x", true, "a_x", 3},
          Bit{"a[0x1f]", true, "a", 31}, Bit{"a[0xFF]", true, "a", 255}, Bit{"a[ 12 ]", true, "a", 12},
          Bit{"a[-2]", true, "a", -2}, Bit{"a[+7]", true, "a", 7}, Bit{"a[x]", true, "a", 0},
          Bit{"a[1x]", true, "a", 0}, Bit{"a[65537]", true, "a", 1}, Bit{"[3]", false, "", 0},
          Bit{"a[]", false, "", 0}, Bit{"a3", false, "", 0}}) {
        SCOPED_TRACE(c.name);
        QString base;
        int index = 0;
        EXPECT_EQ(ParseBusBitName(c.name, base, index), c.bit);
        // The index-only parser must agree with the full one, both in its answer and in the number
        // it finds.
        int alone = 0;
        EXPECT_EQ(ParseBusBitIndex(c.name, alone), c.bit);
        // The outputs are compared just for names that are bits; for the others the test says
        // nothing about what they hold.
        if (c.bit) {
            EXPECT_EQ(base, c.base);
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(alone, c.index);
        }
    }
    struct Range {
        const char* text;
        int left, right, increment;
    };
    // Without a written step the sign follows the bounds: 0:7 gives 1 and 7:0 gives -1. A written
    // step is taken as it stands, so 7:0 with 2 gives 2 and not -2. It may follow a colon or a
    // comma.
    for (const Range& c : {Range{"d[7:0:2]", 7, 0, 2}, Range{"d[0:7]", 0, 7, 1}, Range{"d[7:0]", 7, 0, -1},
                           Range{"d[7:0,2]", 7, 0, 2}}) {
        SCOPED_TRACE(c.text);
        QString base;
        int left = 0, right = 0, increment = 0;
        ASSERT_TRUE(ParseBusRange(c.text, base, left, right, increment));
        EXPECT_EQ(base, "d");
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(increment, c.increment);
    }
}

TEST_F(DesignTest, EveryKindNamesItsObjectByPathAndDesignName) {
    ReadDemo();
    struct Case {
        TDalContentBase* content;
        const char* path;
        const char* designName;
        const char* type;
    };
    TDalContentView* top = View("demo_top");
    ASSERT_NE(top, nullptr);
    TDalContentInstance* fifo = top->FindInstance("u_fifo", nullptr, false);
    ASSERT_NE(fifo, nullptr);
    // The table below keeps raw pointers, so this owner and the one for the net bus must stay in
    // scope until the loop has finished.
    const std::unique_ptr<TDalContentPinBus> din =
        fifo->GetPinBus(fifo->GetDefiningView()->FindPortBus("din", false));
    ASSERT_NE(din, nullptr);
    const std::unique_ptr<TDalContentNetBus> request = top->FindPortBus("request", false)->GetNetBus(nullptr);
    ASSERT_NE(request, nullptr);
    // A design name drops the /sx0 root and puts the separator in front of the library. Port and
    // pin buses add their first member to the path, as in request[7:0]/request[7], while a net bus
    // ends at its range.
    const Case cases[] = {
        {GetRootContent(), "/sx0", "", "Library Set"},
        {GetRootContent()->FindLibrary("work"), "/sx0/work", ".work", "Library"},
        {top->GetOwner(), "/sx0/work/demo_top", ".work.demo_top", "Module"},
        {top, "/sx0/work/demo_top/rtl", ".work.demo_top.rtl", "Interface"},
        {fifo, "/sx0/work/demo_top/rtl/u_fifo", ".work.demo_top.rtl.u_fifo", "Instance"},
        {top->FindNet("pop", nullptr), "/sx0/work/demo_top/rtl/pop", ".work.demo_top.rtl.pop", "Net"},
        {top->FindPort("clk", false), "/sx0/work/demo_top/rtl/clk", ".work.demo_top.rtl.clk", "Port"},
        {top->FindPortBus("request", false), "/sx0/work/demo_top/rtl/request[7:0]/request[7]",
         ".work.demo_top.rtl.request[7:0].request[7]", "Port Bus"},
        {request.get(), "/sx0/work/demo_top/rtl/request[7:0]", ".work.demo_top.rtl.request[7:0]", "Net Bus"},
        {fifo->FindPin("clk"), "/sx0/work/demo_top/rtl/u_fifo/clk", ".work.demo_top.rtl.u_fifo.clk", "Pin"},
        {din.get(), "/sx0/work/demo_top/rtl/u_fifo/din[7:0]/din[7]",
         ".work.demo_top.rtl.u_fifo.din[7:0].din[7]", "Pin Bus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_NE(c.content, nullptr);
        EXPECT_EQ(c.content->GetPath(), c.path);
        EXPECT_EQ(c.content->GetPath(true), c.designName);
        EXPECT_EQ(c.content->GetTypeName(), c.type);
    }
    // The design name follows the engine's separator.
    Eval("set list_design_object_separator /");
    EXPECT_EQ(fifo->GetPath(true), "/work/demo_top/rtl/u_fifo");
    // The separator is engine state, so it is set back before the next check, which expects dots
    // again. That check also shows a trailing slash being dropped.
    Eval("set list_design_object_separator .");
    EXPECT_EQ(MakeDesignName("/sx0/work/top/rtl/u1/"), ".work.top.rtl.u1");

    const TDalContentView* traffic =
        fifo->GetOwner()->FindInstance("u_traffic", nullptr, false)->GetDefiningView();
    EXPECT_EQ(traffic->GetPath(), "/sx0/work/traffic/fsm");
    EXPECT_EQ(traffic->GetTypeName(), "Interface");
    TDalContentArray<TDalContentInstance> all;
    // The last argument asks for primitives as well; the search below depends on finding at least
    // one.
    ASSERT_TRUE(top->GetInstances(all, nullptr, true));
    const auto primitive =
        std::find_if(all.begin(), all.end(), [](const TDalContentInstance* i) { return i->IsPrimitive(); });
    // The iterator is dereferenced next, so an empty search has to end the test here.
    ASSERT_NE(primitive, all.end());
    EXPECT_EQ((*primitive)->GetDefiningView()->GetTypeName(), "View");
}

TEST_F(DesignTest, InstancesNetsAndPinsNameThemselvesUpTheirChain) {
    ReadFixture("hierarchy.v", "hierarchy");
    TDalContentInstance* u3 = Instance("u3.u2.u1");
    ASSERT_NE(u3, nullptr);
    TDalContentInstance* u2 = u3->GetScopeParent();
    ASSERT_NE(u2, nullptr);
    TDalContentInstance* u1 = u2->GetScopeParent();
    ASSERT_NE(u1, nullptr);
    EXPECT_EQ(u1->GetScopeParent(), nullptr);
    // The path names the view the instance sits in, l2, and not the top the search began from. The
    // scope is left to the relative names, which is why two contents can share a path.
    EXPECT_EQ(u3->GetPath(), "/sx0/work/l2/rtl/u3");
    // Relative names run from the inside out, hierarchical names from the outside in. A given
    // ancestor is cut off together with what lies above it: u3.u2.u1 relative to u1 becomes u3.u2.
    EXPECT_EQ(u3->GetRelativeName(nullptr), "u3.u2.u1");
    EXPECT_EQ(u3->GetHierarchicalName(nullptr, true), "u1.u2.u3");
    EXPECT_EQ(u3->GetRelativeName(u1), "u3.u2");
    EXPECT_EQ(u3->GetLabel(u1), "Instance: u3.u2");
    // The depth counts the scope parents: u2 and u1 make 2.
    EXPECT_EQ(u3->GetDepth(), 2);
    EXPECT_EQ(u1->GetRelativeName(nullptr), "u1");

    TDalContentNet* clk = TDalContentNet::FindByPath("/sx0/work/hierarchy/rtl/clk.u2.u1");
    ASSERT_NE(clk, nullptr);
    EXPECT_EQ(clk->GetPath(), "/sx0/work/l2/rtl/clk");
    EXPECT_EQ(clk->GetScopeParent(), u2);
    EXPECT_EQ(clk->GetRelativeName(nullptr), "clk.u2.u1");
    // Asked relative to its own scope parent, the net still gives its whole chain. The pin below,
    // asked relative to the same u2, gives just clk.
    EXPECT_EQ(clk->GetRelativeName(u2), "clk.u2.u1");

    TDalContentPin* pin = TDalContentPin::FindByPath("/sx0/work/hierarchy/rtl/u3.u2.u1/clk");
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->GetOwner(), u3);
    EXPECT_EQ(pin->GetPath(), "/sx0/work/l2/rtl/u3/clk");
    // The chain of a pin starts at the scope parent of its instance, so u3 itself does not appear
    // in the name.
    EXPECT_EQ(pin->GetRelativeName(nullptr), "clk.u2.u1");
    EXPECT_EQ(pin->GetRelativeName(u2), "clk");

    // The same engine instance under other parents is another content.
    TDalContentInstance* bare = TDalContentInstance::FindOrCreate(u3->GetEngineObject(), nullptr);
    // A content is known by its engine object together with its scope. Without parents the same
    // engine instance gets a different content, and Compare tells the two apart as well.
    EXPECT_NE(bare, u3);
    EXPECT_NE(bare->Compare(u3, false), 0);
    EXPECT_EQ(bare->GetRelativeName(nullptr), "u3");
}

TEST_F(DesignTest, ScopeChainsFromEngineListsAndBusBitsInOrder) {
    ReadFixture("hierarchy.v", "hierarchy");
    const TDalContentInstance* u3 = Instance("u3.u2.u1");
    lsList list = lsCreate();
    // The list is built from the innermost instance outwards, the order in which MakeScopeChain
    // reads it. The pointer comparison below shows that it returns the existing content and does
    // not make a second one.
    for (const TDalContentInstance* step = u3; step != nullptr; step = step->GetScopeParent())
        lsNewEnd(list, step->GetEngineObject(), LS_NH);
    TDalContentInstance* chain = MakeScopeChain(list);
    EXPECT_EQ(chain, u3);
    EXPECT_EQ(MakeScopeChain(nullptr), nullptr);
    // The selection callback hands the same chain over as a scope.
    EXPECT_EQ(CreateContent(HIER_INSTANCE, u3->GetEngineObject(), nullptr),
              TDalContentInstance::FindOrCreate(u3->GetEngineObject(), nullptr));
    // The null function frees the list alone; the engine instances in it stay with the design.
    lsDestroy(list, nullptr);

    const TDalContentView* top = View("hierarchy");
    // The names must exist in the top view. Their order in the call matters, because it is what
    // SortBusBits starts from.
    const auto bits = [&](std::initializer_list<const char*> names) {
        TDalContentArray<TDalContentNet> nets;
        for (const char* name : names)
            nets.Add(top->FindNet(name, nullptr));
        SortBusBits(nets);
        QStringList sorted;
        for (const TDalContentNet* net : nets)
            sorted << net->GetName();
        return sorted;
    };
    // The direction is not fixed: the list that starts with bit 0 comes out rising, the one that
    // starts with bit 3 falling. A name without an index, such as go, leaves the given order
    // alone.
    EXPECT_EQ(bits({"data[0]", "data[2]", "data[1]"}), (QStringList{"data[0]", "data[1]", "data[2]"}));
    EXPECT_EQ(bits({"data[3]", "data[1]", "data[2]"}), (QStringList{"data[3]", "data[2]", "data[1]"}));
    EXPECT_EQ(bits({"data[3]", "go"}), (QStringList{"data[3]", "go"}));
}

TEST_F(DesignTest, ExactNamesComeBeforeTheBusedArrayReading) {
    ReadFixture("names.v", "names");
    // An instance that really is called BIST_ctrl is found as it is.
    const TDalContentInstance* bist = Instance("BIST_ctrl", "names");
    ASSERT_NE(bist, nullptr);
    EXPECT_EQ(bist->GetName(), "BIST_ctrl");
    // The schematic's name of a bused array leads to its first member.
    const TDalContentInstance* core = Instance("BIx_core-12", "names");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->GetName(), "_core");
    // This name has neither the underscore before the member nor the number at its end, so it is
    // not read as a bused array.
    EXPECT_EQ(Instance("BIxcore", "names"), nullptr);
    EXPECT_EQ(Instance("nothing", "names"), nullptr);
    // The path stops at the module and has no instance part, so the answer is null.
    EXPECT_EQ(TDalContentInstance::FindByPath("/sx0/work/names"), nullptr);
}

TEST_F(DesignTest, RenamesReachTheEngineAndTheToolsOnlyWhenTaken) {
    ReadFixture("names.v", "names");
    auto* listener = new ListeningTool;
    ASSERT_TRUE(GetDalManager()->RegisterTool(listener, false));
    TDalContentInstance* core = Instance("_core", "names");
    ASSERT_NE(core, nullptr);
    QString name, cell;
    struct Split {
        const char* text;
        const char* name;
        const char* cell;
        bool answer;
    };
    // The name is the first word and the cell is what stands in closed brackets; an unclosed
    // bracket gives no cell. One of the two is enough for a true answer. Both strings are reused
    // from case to case, so the empty values expected after and2 show that they are rewritten each
    // time.
    for (const Split& c : {Split{"u7 (and2)", "u7", "and2", true}, Split{"u7", "u7", "", true},
                           Split{" (and2)", "", "and2", true}, Split{"u7 extra (and2", "u7", "", true},
                           Split{"", "", "", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core->GetObjectIdKeyword(c.text, name, cell), c.answer);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(cell, c.cell);
    }
    // The engine handle is taken before the rename, so the checks below look at the engine's
    // object and not at the content's own name.
    void* engineCore = core->GetEngineObject();
    ASSERT_TRUE(core->Rename("u7 (inverter)"));
    EXPECT_STREQ(hier_inst_get_name(engineCore), "u7");
    EXPECT_STREQ(hier_cell_get_name(hier_view_get_owner(hier_inst_get_defining_view(engineCore))),
                 "inverter");
    // One message goes out for each renamed object, the instance before its cell, and each carries
    // the old name.
    EXPECT_EQ(listener->heard, (QStringList{"165:_core", "165:cell1"}));
    // The content keeps its name until the store has retired it.
    EXPECT_EQ(core->GetName(), "_core");
    // A lookup by the new name already works and leads to the same engine object.
    EXPECT_EQ(Instance("u7", "names")->GetEngineObject(), engineCore);

    // A name the engine refuses is no rename: nothing is told.
    listener->heard.clear();
    TDalContentInstance* bist = Instance("BIST_ctrl", "names");
    // The name u7 now belongs to the instance renamed above, so the engine refuses it here.
    EXPECT_FALSE(bist->Rename("u7"));
    EXPECT_TRUE(listener->heard.isEmpty());
    EXPECT_FALSE(bist->Rename(QString()));
    TDalContentLibrary* work = GetRootContent()->FindLibrary("work");
    // Just the first word is taken as the new library name, so mine extra becomes mine.
    ASSERT_TRUE(work->Rename("mine extra"));
    EXPECT_NE(GetRootContent()->FindLibrary("mine"), nullptr);
    EXPECT_EQ(listener->heard, (QStringList{"165:work"}));
    // Taking the tool out of the manager ends its part in later messages.
    GetDalManager()->UnregisterTool(listener);
}

} // namespace
