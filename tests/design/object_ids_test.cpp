// Schematic object ids in both directions and highlight paths of records on
// real objects.

#include "ContentLists.h"
#include "DesignFixture.h"
#include "design/content/ContentLookup.h"
#include "design/content/ObjectIds.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"
#include "engine/api/hier.h"
#include "engine/timing/hilight_path_records.h"

namespace {

using ObjectIdTest = HierarchyTest;

TEST(ObjectIdWords, BracesAndBlanks) {
    // Outer blanks go first, then at most one brace at each end. The two ends are handled apart,
    // so a lone brace is removed too, and {{a}} keeps its inner pair.
    EXPECT_EQ(StripBraces(" {a b} "), "a b");
    EXPECT_EQ(StripBraces("{a"), "a");
    EXPECT_EQ(StripBraces("a}"), "a");
    EXPECT_EQ(StripBraces("{{a}}"), "{a}");
    // Each blank separates, so two in a row leave an empty word between them.
    EXPECT_EQ(SplitObjectId("net  a"), (QStringList{"net", "", "a"}));
}

TEST_F(ObjectIdTest, IdsResolveByKeywordAndContext) {
    TDalContentLibset* root = GetRootContent();
    TDalContentLibrary* work = root->FindLibrary("work");
    const TDalContentInstance* u1 = top->FindInstance("u1", nullptr, false);
    struct Case {
        const TDalContentBase* context;
        const char* id;
        bool answer;
        QStringList labels;
    };
    // The context decides what inst means: a library in the root, a view in a library or module,
    // an instance in a view. Keywords ignore case. Bus ids need at least one member, yet the
    // stated width of 8 is not held against the two listed. A segm id that is long enough answers
    // true even when parts are not found; those parts are simply left out. One with too few words
    // is refused.
    const Case cases[] = {
        {root, "inst work", true, {"Library: work"}},
        {work, "inst rtl.hierarchy", true, {"Interface: rtl"}},
        {work->FindCell("hierarchy"), "inst rtl", true, {"Interface: rtl"}},
        {top, "inst u1", true, {"Instance: u1"}},
        {top, "inst {u1}", true, {"Instance: u1"}},
        {top, "INST u1", true, {"Instance: u1"}},
        {top, "inst nothing", false, {}},
        {nullptr, "inst u1", false, {}},
        {top, "net {go}", true, {"Net: go"}},
        {top, "net clk.u2.u1", true, {"Net: clk.u2.u1"}},
        {top, "port data[3]", true, {"Port: data[3]"}},
        {top, "pin u1 clk", true, {"Pin: clk"}},
        {top, "hierPin u1 clk", true, {"Pin: clk"}},
        {top, "pin u1", false, {}},
        {u1, "pin u2 clk", true, {"Pin: clk.u1"}},
        {top,
         "portBus data[7:0] input 8 data[7] data[6]",
         true,
         {"Port Bus: data[7:0]", "Port: data[7]", "Port: data[6]"}},
        {top, "portBus data[7:0] input 8", false, {}},
        {top, "pinBus u1 D[7:0] in 8 D[7] D[6]", true, {"Pin Bus: D[7:0]"}},
        {top, "netBundle @grp 2 go {clk}", true, {"Net Bus: @grp", "Net: go", "Net: clk"}},
        {top,
         "netBundle data[1:0] 2 data[1] data[0]",
         true,
         {"Net Bus: data[1:0]", "Net: data[1]", "Net: data[0]"}},
        {top, "netBundle data[1:0] 2 data[1] nothing", false, {}},
        {top, "segm clk u1 clk u5 clk", true, {"Net: clk", "Pin: clk", "Pin: clk"}},
        {top, "segm clk u1 clk u5 nothing", true, {"Net: clk", "Pin: clk"}},
        {top, "segm nothing a b c d", true, {}},
        {top, "segm clk u1 clk u5", false, {}},
        {top, "segm1io go go _nothing B", true, {"Net: go", "Port: go"}},
        {top, "segm0io data[0] data[0] data[1]", true, {"Net: data[0]", "Port: data[0]", "Port: data[1]"}},
        {top, "wire go", false, {}},
        {top, "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TDalOwnedContents results;
        EXPECT_EQ(CreateContentsFromObjectId(c.context, results, c.id), c.answer);
        // A refused id leaves no partial results: the bundle with one unknown net yields nothing,
        // not even the net that was found.
        EXPECT_EQ(Labels(results), c.labels);
    }
}

TEST_F(ObjectIdTest, EveryKindReadsBackTheIdItWrites) {
    TDalContentLibset* root = GetRootContent();
    TDalContentLibrary* work = root->FindLibrary("work");
    TDalContentInstance* u1 = top->FindInstance("u1", nullptr, false);
    TDalContentInstance* u2 = Instance("u2.u1");
    // The table holds a raw pointer to this bus, so the owner has to outlive the loop.
    const std::unique_ptr<TDalContentPinBus> d =
        u1->GetPinBus(u1->GetDefiningView()->FindPortBus("D", false));
    struct Case {
        const TDalContentBase* context;
        const TDalContentBase* content;
        const char* id;
    };
    // The context is the place the id is written for: u2 inside u1 is just inst u2. A net is
    // different and keeps its scope in the id, as in net clk.u1.
    const Case cases[] = {
        {root, work, "inst work"},
        {work, top, "inst rtl.hierarchy"},
        {top, u1, "inst u1"},
        {u1, u2, "inst u2"},
        {top, top->FindNet("go", nullptr), "net go"},
        {u1, TDalContentNet::FindByPath("/sx0/work/hierarchy/rtl/clk.u1"), "net clk.u1"},
        {top, top->FindPort("go", false), "port go"},
        {top, u1->FindPin("clk"), "pin u1 clk"},
        {u1, u2->FindPin("clk"), "pin u2 clk"},
        {top, d.get(), "pinBus u1 D[7:0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(c.content, nullptr);
        EXPECT_EQ(c.content->GetObjectId(c.context), c.id);
        TDalOwnedContents results;
        ASSERT_TRUE(CreateContentsFromObjectId(c.context, results, c.id));
        // front() on an empty list is undefined, so the test stops here if nothing was created.
        ASSERT_FALSE(results.empty());
        // The content read back need not be the same object, so it is compared by value and not by
        // pointer.
        EXPECT_EQ(results.front()->Compare(c.content, false), 0);
        EXPECT_EQ(results.front()->GetLabel(), c.content->GetLabel());
    }
    // Buses write a short id and read the widget's long one.
    const TDalContentPortBus* data = top->FindPortBus("data", false);
    EXPECT_EQ(data->GetObjectId(top), "portBus data[7:0]");
    TDalOwnedContents results;
    ASSERT_TRUE(CreateContentsFromObjectId(top, results, "portBus data[7:0] input 8 data[7]"));
    EXPECT_EQ(results.front()->Compare(data, false), 0);
    const std::unique_ptr<TDalContentNetBus> bus = data->GetNetBus(nullptr);
    EXPECT_EQ(bus->GetObjectId(top), "netBundle data[7:0]");
    // The port bus is dropped first, so that front() below is sure to be the bundle.
    results.clear();
    ASSERT_TRUE(CreateContentsFromObjectId(top, results, "netBundle data[7:0] 2 data[7] data[6]"));
    // The bundle's name gets an @ in front although the id was written without one.
    EXPECT_EQ(results.front()->GetName(), "@data[7:0]");
    // A constant source is drawn as the net it drives.
    EXPECT_EQ(top->FindInstance("VCC", nullptr, true)->GetObjectId(top), "net VCC");
    // The library set is the root and has no id for a context to resolve, so the text is empty.
    EXPECT_EQ(root->GetObjectId(nullptr), "");
}

TEST_F(ObjectIdTest, HighlightPathsScopeTheirNetsByTheInstancesEntered) {
    using namespace zorovure::timing;
    TDalContentInstance* u1 = top->FindInstance("u1", nullptr, false);
    TDalContentInstance* u2 = Instance("u2.u1");
    void* enterU1 = u1->FindPin("D[0]")->GetEngineObject();
    // This is the net on the inner side of the pin entered: D[0] in view l1, found by the same
    // name.
    void* netInL1 = hier_view_find_net_by_name(View("l1")->GetEngineObject(), "D[0]");
    lsList path = lsCreate();
    // The records walk from the port through u1 and back out. Seven records make six contents: the
    // pin gives two, its instance and itself, leaving the hierarchy gives none, and the second
    // record for data[0] adds no second net.
    for (hilightPathRec* record :
         {NewHilightPathRecord(top->FindPort("data[0]", false)->GetEngineObject(), HILIGHT_PORT),
          NewHilightPathRecord(top->FindNet("data[0]", nullptr)->GetEngineObject(), HILIGHT_NET),
          NewHilightPathRecord(enterU1, HILIGHT_ENTER_HIERARCHY), NewHilightPathRecord(netInL1, HILIGHT_NET),
          NewHilightPathRecord(u2->FindPin("d[0]")->GetEngineObject(), HILIGHT_PIN),
          NewHilightPathRecord(nullptr, HILIGHT_LEAVE_HIERARCHY),
          NewHilightPathRecord(top->FindNet("data[0]", nullptr)->GetEngineObject(), HILIGHT_NET)})
        lsNewEnd(path, record, LS_NH);
    TDalContentArray<> contents;
    ASSERT_TRUE(CreateContentsFromHighlightPath(contents, top, path));
    // A pin comes with its instance, which can then show its delay.
    EXPECT_EQ(Labels(contents), (QStringList{"Port: data[0]", "Net: data[0]", "Instance: u1", "Net: D[0].u1",
                                             "Instance: u2.u1", "Pin: d[0].u1"}));
    // The enter record makes u1 the scope of what follows, so the net and the instance u2 inside
    // it both hang below u1.
    EXPECT_EQ(contents[3]->GetScopeParent(), u1);
    EXPECT_EQ(contents[4]->GetScopeParent(), u1);
    for (const TDalContentBase* content : contents)
        EXPECT_TRUE(content->HasPathRecord()) << content->GetLabel().toStdString();
    // With a null function the records are not freed with the list; the contents still refer to
    // them.
    lsDestroy(path, nullptr);

    // A path that begins inside the hierarchy: the enclosing instances first.
    lsList inner = lsCreate();
    // The path opens by entering u2, with no record for u1 before it. The result still starts with
    // u1, since u2 and the net inside need it as their scope.
    lsNewEnd(inner, NewHilightPathRecord(u2->FindPin("d[0]")->GetEngineObject(), HILIGHT_ENTER_HIERARCHY),
             LS_NH);
    lsNewEnd(
        inner,
        NewHilightPathRecord(hier_view_find_net_by_name(View("l2")->GetEngineObject(), "d[0]"), HILIGHT_NET),
        LS_NH);
    // The array still holds the six contents of the first path. Three labels afterwards show that
    // the call starts it afresh and does not append.
    ASSERT_TRUE(CreateContentsFromHighlightPath(contents, top, inner));
    EXPECT_EQ(Labels(contents), (QStringList{"Instance: u1", "Instance: u2.u1", "Net: d[0].u2.u1"}));
    lsDestroy(inner, nullptr);
    // A null path is refused with false, not treated as an empty one.
    EXPECT_FALSE(CreateContentsFromHighlightPath(contents, top, nullptr));
}

} // namespace
