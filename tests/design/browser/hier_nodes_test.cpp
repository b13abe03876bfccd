// The hierarchy nodes over the real engine and the demonstration design:
// folders, buses, leaf instances and primitives, instance scopes, searches
// that open nodes, and selections of nodes that share a name.

#include "BrowserFixture.h"
#include "app/toolframe/TDalContentArray.h"
#include "app/toolframe/TDalContentCache.h"
#include "design/browser/BusGrouping.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiHierTreeFolderNodes.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentCell.h"
#include "design/content/TDalContentFolder.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentView.h"
#include "engine/api/hier.h"

#include <QTreeWidgetItem>
#include <memory>
#include <vector>

namespace {

// Works on a tree of its own instead of an opened browser: SetUp reads the demonstration design,
// makes the library set's node and hands it to a bare control. The tests then reach items by label
// path through At and nodes through NodeAt.
class HierNodesTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        ReadDemo();
        // The fixture owns the root node; the control below gets a plain pointer to it.
        root.reset(CreateHierTreeLibsetNode(GetRootContent(), nullptr));
        ASSERT_NE(root, nullptr);
        root->Populate();
        // With the root hidden, the item paths in the tests start at a library such as "work".
        control.SetShowRoot(false);
        control.resize(400, 600);
        control.ResetTree(root.get());
    }
    void TearDown() override {
        // The control must let go of the tree before the root is destroyed, and both come before
        // the base class ends the design.
        control.ResetTree(nullptr);
        root.reset();
        BrowserTest::TearDown();
    }
    QTreeWidgetItem* At(const QString& path) { return Item(&control, path); }
    // The unchecked cast holds because the tree under root is built of hierarchy nodes only.
    TGuiHierTreeNode* NodeAt(const QString& path) {
        return static_cast<TGuiHierTreeNode*>(TGuiBrowserCtrl::GetNode(At(path)));
    }

    std::unique_ptr<TGuiHierTreeNode> root;
    // Declared after root, so it is destroyed before it.
    TGuiBrowserCtrl control{false};
};

TEST_F(HierNodesTest, TheDemoDesignAsATree) {
    const QString top = "work/demo_top/rtl";
    // The order matters as well: the three folders first, then the hierarchical instances.
    EXPECT_EQ(Children(At(top)), (QStringList{"Ports", "Nets", "Cells", "u_blink (blink_counter)",
                                              "u_fifo (fifo_DEPTH_LOG2_4_WIDTH_8)", "u_traffic (traffic)"}));
    EXPECT_EQ(Children(At(top + "/Ports")), (QStringList{"Inputs", "Outputs"}));
    EXPECT_EQ(Children(At(top + "/Ports/Inputs")), (QStringList{"clk", "rst", "push", "request[7:0]"}));
    // A bus shows its bits once opened, not before.
    QTreeWidgetItem* request = At(top + "/Ports/Inputs");
    // The bus is the fourth of the inputs listed above, hence index 3.
    request = request->child(3);
    EXPECT_EQ(request->childCount(), 0);
    // The bus has no child items yet, so the indicator must be forced or there would be nothing to
    // open it with.
    EXPECT_EQ(request->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    Open(request);
    EXPECT_EQ(Children(request).size(), 8);
    // The bits run as in the declared range [7:0], with the highest first.
    EXPECT_EQ(Children(request).front(), "request[7]");
    // Every item has the image of its kind; folders the folder's.
    EXPECT_FALSE(At(top + "/Ports")->icon(0).isNull());
    EXPECT_FALSE(request->child(0)->icon(0).isNull());
    // A scalar port has nothing below it, so it offers no indicator.
    EXPECT_EQ(At(top + "/Ports/Inputs/clk")->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);

    // Leaf instances sit in "Cells"; the hierarchical ones below the view.
    for (const QString& child : Children(At(top + "/Cells")))
        EXPECT_TRUE(IsLeafInstance(
            static_cast<TGuiHierTreeNode*>(TGuiBrowserCtrl::GetNode(At(top + "/Cells/" + child)))
                ->GetContent()))
            << child.toStdString();
    const QString traffic = top + "/u_traffic (traffic)";
    // An instance shows "Pins" where a view shows "Ports".
    EXPECT_EQ(Children(At(traffic)).mid(0, 2), (QStringList{"Pins", "Nets"}));
    EXPECT_EQ(Children(At(traffic + "/Pins")), (QStringList{"Inputs", "Outputs"}));
    // The path is made of object names, so the instance adds "u_traffic" without the cell its
    // label shows in parentheses.
    EXPECT_EQ(NodeAt(traffic)->GetPath(), "/sx0/work/demo_top/rtl/u_traffic");
    // The dotted path starts with a dot and leaves out the library set, which is the form the
    // engine's commands take.
    EXPECT_EQ(NodeAt(top)->GetDottedPath(), ".work.demo_top.rtl");
    // Only the root itself, with nothing below it to name, answers with its own name.
    EXPECT_EQ(root->GetDottedPath(), root->GetName());
    // Folders are no design objects and add nothing: two folders deep, the path is still that of
    // the instance.
    EXPECT_EQ(NodeAt(traffic + "/Pins/Inputs")->GetPath(), NodeAt(traffic)->GetPath());
}

// Opening a view makes contents for what it shows: its leaf cells wait
// until "Cells" opens.
TEST_F(HierNodesTest, LeafCellsGetContentsOnlyWhenCellsOpens) {
    // Goes through the engine's own calls, because a lookup through the content classes could make
    // the very contents whose absence is checked.
    void* view = hier_cell_get_first_view(hier_library_find_cell_by_name(
        hier_libset_find_library_by_name(hier_get_global_libset(), "work"), "demo_top"));
    ASSERT_NE(view, nullptr);
    std::vector<void*> leaves;
    // The generator steps through the view's instances; it must be advanced once before the first
    // element is read and destroyed after the loop.
    hier_gen_struct* gen = hier_gen_create_and_init(view, HIER_VIEW, HIER_INSTANCE);
    for (hier_gen_advance(gen); !hier_gen_is_done(gen); hier_gen_advance(gen)) {
        void* definition = hier_inst_get_defining_view(hier_gen_get_current_element(gen));
        // A leaf is an instance whose definition is a technology cell or a primitive. Only the low
        // byte of each engine answer counts, hence the mask.
        if ((hier_view_is_tech_cell(definition) & 0xFF) != 0 || (hier_view_is_prim(definition) & 0xFF) != 0)
            leaves.push_back(hier_gen_get_current_element(gen));
    }
    hier_gen_destroy(gen);
    // Without any leaf the loops below would pass without checking a thing.
    ASSERT_FALSE(leaves.empty());
    const QString top = "work/demo_top/rtl";
    // The view is open at this point and "Cells" is listed, yet none of the leaves may have a
    // content.
    ASSERT_EQ(Children(At(top)).mid(0, 3), (QStringList{"Ports", "Nets", "Cells"}));
    for (void* leaf : leaves)
        EXPECT_EQ(FindCachedContent(leaf, nullptr), nullptr) << hier_inst_get_name(leaf);
    Open(At(top + "/Cells"));
    // The count must match exactly, so "Cells" holds every leaf and nothing besides.
    EXPECT_EQ(At(top + "/Cells")->childCount(), static_cast<int>(leaves.size()));
    for (void* leaf : leaves)
        EXPECT_NE(FindCachedContent(leaf, nullptr), nullptr) << hier_inst_get_name(leaf);
}

TEST_F(HierNodesTest, PrimitivesShowOnlyTheirPorts) {
    QTreeWidgetItem* primitives = At("PRIMITIVES");
    ASSERT_NE(primitives, nullptr);
    ASSERT_GT(primitives->childCount(), 0);
    QTreeWidgetItem* cell = primitives->child(0);
    Open(cell);
    ASSERT_GT(cell->childCount(), 0);
    QTreeWidgetItem* view = cell->child(0);
    Open(view);
    // A primitive has no inside to show, so neither "Nets" nor "Cells" appears.
    EXPECT_EQ(Children(view), QStringList{"Ports"});
    // A folder content makes no node of its own.
    TDalContentFolder folder("Ports");
    // The factory answers nullptr for a folder, so callers must be ready for a content that gives
    // no node.
    EXPECT_EQ(CreateHierTreeNode(&folder, nullptr), nullptr);
}

TEST_F(HierNodesTest, AnInstancesNetsAreThoseOfItsDefinitionInItsScope) {
    const QString fifo = "work/demo_top/rtl/u_fifo (fifo_DEPTH_LOG2_4_WIDTH_8)";
    TGuiHierTreeNode* instance = NodeAt(fifo);
    ASSERT_NE(instance, nullptr);
    QTreeWidgetItem* nets = At(fifo + "/Nets");
    ASSERT_NE(nets, nullptr);
    ASSERT_GT(nets->childCount(), 0);
    const auto* net = TGuiBrowserCtrl::GetNode(nets->child(0));
    const TDalContentBase* content = static_cast<const TGuiHierTreeNode*>(net)->GetOwnContent();
    // Compares pointers: the net's scope is the very instance it was opened under, which sets it
    // apart from the same net under another instance of the cell.
    EXPECT_EQ(content->GetScopeParent(), instance->GetContent());
    // The owners lead through the definition, from the net to view "rtl" to the fifo's cell, and
    // not through demo_top, where the instance is placed.
    EXPECT_EQ(content->GetOwner()->GetName(), "rtl");
    EXPECT_EQ(content->GetOwner()->GetOwner()->GetName(), "fifo_DEPTH_LOG2_4_WIDTH_8");
}

TEST_F(HierNodesTest, SearchesOpenNodesOnlyWhenAsked) {
    // A second tree, in which only the root is populated, so nothing the control has opened can
    // help the search.
    std::unique_ptr<TGuiHierTreeNode> fresh(CreateHierTreeLibsetNode(GetRootContent(), nullptr));
    fresh->Populate();
    TDalContentView* top = View("demo_top");
    TDalContentNet* push = top->FindNet("push", nullptr);
    ASSERT_NE(push, nullptr);
    QList<TGuiHierTreeNode*> found;
    // The net's node does not exist yet, and a search that may not open nodes must fail. It also
    // adds nothing to the list, as the count of 1 after the next search shows.
    EXPECT_FALSE(fresh->FindNodesForContent(push, found, false));
    EXPECT_TRUE(fresh->FindNodesForContent(push, found, true));
    ASSERT_EQ(found.size(), 1);
    // The port of the same name is another object, so the one hit lies under "Nets".
    EXPECT_EQ(found.front()->GetParent()->GetName(), "Nets");
    EXPECT_EQ(found.front()->GetOwnContent(), push);
    // A scalar net opens no bus; a bus bit opens its own bus only.
    TGuiBrowserNode* nets = found.front()->GetParent();
    // A bus node that has children counts as opened, since its bits are made only then.
    const auto openBuses = [&] {
        QStringList open;
        for (TGuiBrowserNode* child : nets->GetChildren())
            if (dynamic_cast<TGuiHierTreeNetBusNode*>(child) != nullptr && child->HasChildren())
                open << child->GetName();
        return open;
    };
    EXPECT_EQ(openBuses(), QStringList());
    TDalContentArray<TDalContentNet> all;
    ASSERT_TRUE(top->GetNets(all, nullptr, true));
    TDalContentNet* bit = nullptr;
    // Takes the first net with a bracket in its name, which is a single bit of some bus.
    for (TDalContentNet* net : all)
        if (net->GetName().contains('[') && bit == nullptr)
            bit = net;
    ASSERT_NE(bit, nullptr);
    // Emptied so that the count below is that of the next search alone.
    found.clear();
    EXPECT_TRUE(fresh->FindNodesForContent(bit, found, true));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front()->GetOwnContent(), bit);
    // The list must hold the bit's own bus and no other, so the search does not open buses on the
    // way.
    EXPECT_EQ(openBuses(), QStringList{found.front()->GetParent()->GetName()});
    // The pins of an instance are found in its subtree.
    TDalContentInstance* traffic = top->FindInstance("u_traffic", nullptr, false);
    found.clear();
    EXPECT_TRUE(fresh->FindNodesForContent(traffic->FindPin("clk"), found, true));
    ASSERT_EQ(found.size(), 1);
    // The pin's node lies below an instance node, and the nearest one above it must stand for
    // u_traffic.
    EXPECT_EQ(found.front()->FindInstNodeAncestor()->GetContent(), traffic);
}

TEST_F(HierNodesTest, SelectionsHoldNodesNotNames) {
    const QString top = "work/demo_top/rtl";
    const QString fifo = top + "/u_fifo (fifo_DEPTH_LOG2_4_WIDTH_8)";
    // Two pairs of nodes with equal names in different places: "Inputs" of the top and of the
    // fifo, and "clk" of both.
    TGuiBrowserNode* topInputs = NodeAt(top + "/Ports/Inputs");
    TGuiBrowserNode* fifoInputs = NodeAt(fifo + "/Pins/Inputs");
    TGuiBrowserNode* topClk = NodeAt(top + "/Nets/clk");
    TGuiBrowserNode* fifoClk = NodeAt(fifo + "/Nets/clk");
    ASSERT_TRUE(topInputs && fifoInputs && topClk && fifoClk);
    // The test rests on this: a selection kept by name could not tell the two apart.
    ASSERT_EQ(topInputs->GetName(), fifoInputs->GetName());
    control.SetSelection({topInputs, fifoInputs, topClk, fifoClk});
    // The instance's subtree goes: its nodes leave the selection, the
    // equally named ones of the top stay.
    NodeAt(fifo)->DeleteChildren();
    QList<TGuiBrowserNode*> selected;
    control.GetSelectedNodes(selected);
    // Exactly the two nodes of the top remain, in the order they were selected.
    EXPECT_EQ(selected, (QList<TGuiBrowserNode*>{topInputs, topClk}));
    EXPECT_TRUE(control.GetItem(topClk)->isSelected());
}

TEST_F(HierNodesTest, NodesFollowRenamesOfTheirContents) {
    const QString top = "work/demo_top/rtl";
    // NodeAt returns the base type; the label names an instance, so its node is an instance node.
    auto* traffic = static_cast<TGuiHierTreeInstNode*>(NodeAt(top + "/u_traffic (traffic)"));
    TDalContentBase* cell = traffic->GetContent()->GetDefiningView()->GetOwner();
    // Both names change in the engine only. The node keeps its old label until Rename is called on
    // the root.
    ASSERT_EQ(hier_cell_set_name(cell->GetEngineObject(), "lights"), 1);
    ASSERT_EQ(hier_inst_set_name(traffic->GetContent()->GetEngineObject(), "u_lights"), 1);
    // Contents made after the store forgot the old ones carry the new names.
    TDalContentCache::Current()->Retire();
    TDalContentView* view = View("demo_top");
    TDalContentInstance* renamed = view->FindInstance("u_lights", nullptr, false);
    ASSERT_NE(renamed, nullptr);
    // The old name in other letter case still finds the node.
    root->Rename(renamed, "U_TRAFFIC");
    // The two halves of the label change apart: this call told of the instance only, so the cell
    // still reads "traffic".
    EXPECT_EQ(traffic->GetName(), "u_lights (traffic)");
    // The node also takes over the content passed in, in place of the one from before the store
    // was retired.
    EXPECT_EQ(traffic->GetContent(), renamed);
    // The cell's rename reaches each instance node that shows its name, so the label becomes
    // "u_lights (lights)".
    root->Rename(renamed->GetDefiningView()->GetOwner(), "Traffic");
    EXPECT_EQ(traffic->GetName(), "u_lights (lights)");
    EXPECT_EQ(traffic->GetPath(), "/sx0/work/demo_top/rtl/u_lights");
}

// A stand-in design object for the bus grouping: a name, nothing else.
struct Named : TDalContentFolder {
    using TDalContentFolder::TDalContentFolder;
};

TEST_F(HierNodesTest, BusGroupingKeepsEveryObject) {
    TGuiHierTreeNode* node = NodeAt("work/demo_top/rtl");
    // Empties the view's node, so that the children read at the end all come from the grouping.
    node->DeleteChildren();
    // Two buses without "[" and bits whose bus is named, missing or none.
    Named alpha("alpha"), beta("beta"), bit1("a1"), bit2("b1"), lone("l1"), orphan("o1");
    // The arrays are filled with pointers to the local objects above, which must outlive every
    // node made from them.
    TDalContentArray<Named> buses, bits;
    for (Named* bus : {&alpha, &beta})
        buses.Add(bus);
    for (Named* bit : {&bit1, &bit2, &lone, &orphan})
        bits.Add(bit);
    // Makes a net node for any object under the given parent, so the callbacks below differ only
    // in where they put it.
    const auto make = [](TDalContentBase* content, TGuiBrowserNode* parent) {
        auto* made = new TGuiHierTreeNetNode(content, parent);
        made->RefreshItemDef();
        return static_cast<TGuiHierTreeNode*>(made);
    };
    const TBusGroupingOps ops{
        [&](TDalContentBase* bus) { return make(bus, node); },
        [&](TGuiHierTreeNode& bus, TDalContentBase* bit) { return make(bit, &bus); },
        [&](TDalContentBase* bit) { return make(bit, node); },
        [](const TDalContentBase* bit, QString& bus) {
            // "l1" is not in the table, so value() gives an empty string and the answer is that it
            // has no bus. "o1" names a bus that is not among those passed in.
            const QHash<QString, QString> busOf{{"a1", "alpha"}, {"b1", "beta"}, {"o1", "gone[3:0]"}};
            bus = busOf.value(bit->GetName());
            return !bus.isEmpty();
        },
        [](const TDalContentBase*) -> TDalContentBase* { return nullptr; },
    };
    GroupByBus(*node, bits, buses, 0, ops);
    // Writes each child as its name, with its own children in parentheses, so the whole result
    // fits in one comparison.
    QStringList shape;
    for (const TGuiBrowserNode* child : node->GetChildren()) {
        QStringList below;
        for (const TGuiBrowserNode* grandchild : child->GetChildren())
            below << grandchild->GetName();
        shape << child->GetName() + (below.isEmpty() ? QString() : "(" + below.join(",") + ")");
    }
    // a1 and b1 go below their buses. l1 has no bus and o1's bus does not exist, so both stay
    // directly under the view instead of being lost.
    EXPECT_EQ(shape, (QStringList{"alpha(a1)", "beta(b1)", "l1", "o1"}));
    // The nodes refer to the local objects, so they must go before those do.
    node->DeleteChildren();
}

} // namespace
