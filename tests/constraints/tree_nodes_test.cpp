// The design trees of the constraint pages on a design with a clock, buses,
// a bidirectional port, a sub-module and a library gate.

#include "ConstraintFixture.h"
#include "constraints/tree/TCnsTreeControl.h"
#include "constraints/tree/TCnsTreeNodes.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiTreeItemDefTable.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentView.h"

#include <QTreeWidgetItem>
#include <memory>

namespace {

// The node's subtree as "name" lines, children indented by two blanks, every
// node opened.
void Outline(TGuiBrowserNode& node, int depth, QStringList& out) {
    // The name goes out before the children are visited, so a parent stands directly above its
    // subtree; a node at depth 2 gets four blanks.
    out << QString(depth * 2, QLatin1Char(' ')) + node.GetName();
    // Children are made on request. A node that already has some is not populated again, and one
    // that is no TGuiHierTreeNode and has none stays a leaf.
    if (!node.HasChildren())
        if (auto* hier = dynamic_cast<TGuiHierTreeNode*>(&node))
            hier->Populate();
    for (TGuiBrowserNode* child : node.GetChildren())
        Outline(*child, depth + 1, out);
}

// Reads the tree fixture before each test and keeps the view of the present design, from which
// every test builds roots of its own.
class TreeNodesTest : public ConstraintTest {
protected:
    void SetUp() override {
        ConstraintTest::SetUp();
        // A failed ASSERT only leaves the function it stands in, so a failure inside a called step
        // has to be asked for here, or the set-up would go on without its design.
        ASSERT_FALSE(HasFatalFailure());
        ReadTreeFixture();
        ASSERT_FALSE(HasFatalFailure());
        view = GetPresentDesignContent();
        ASSERT_NE(view, nullptr);
    }
    // Takes ownership of the root and deletes it on return, so a root can be outlined once and
    // must not be used afterwards.
    QStringList OutlineOf(TGuiBrowserNode* root) {
        std::unique_ptr<TGuiBrowserNode> owned(root);
        QStringList lines;
        Outline(*owned, 0, lines);
        return lines;
    }

    TDalContentView* view = nullptr;
};

TEST_F(TreeNodesTest, EachTreeListsItsKindOfObjects) {
    struct Case {
        const char* name;
        TGuiBrowserNode* root;
        QStringList outline;
    };
    // All four roots are made while the table is initialised, before the first comparison; each is
    // deleted when its own case passes through OutlineOf.
    const Case cases[] = {
        {"Input: inputs and bidirectional ports without the clock, user instances with their pins",
         CreateCnsViewNode(view, 0, kCnsPorts, nullptr),
         {"rtl", "  din[1:0]", "    din[0]", "    din[1]", "  en", "  pad", "  u_sub (cns_sub)", "    a[1:0]",
          "      a[0]", "      a[1]", "    clk", "    io"}},
        {"Output: outputs and bidirectional ports",
         CreateCnsViewNode(view, 1, kCnsPorts, nullptr),
         {"rtl", "  dout[1:0]", "    dout[0]", "    dout[1]", "  flag", "  pad", "  u_sub (cns_sub)",
          "    y[1:0]", "      y[0]", "      y[1]", "    io"}},
        {"Clock: the clock ports only", CreateCnsClockNode(view, nullptr), {"rtl", "  clk"}},
        {"Module: the user instances",
         CreateCnsViewNode(view, 0, kCnsInstances, nullptr),
         {"rtl", "  u_sub (cns_sub)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutlineOf(c.root), c.outline);
    }
}

// Below an instance the Signal tree shows the nets of its defining view, a
// bus as one node and no single bits beside it.
TEST_F(TreeNodesTest, TheSignalTreeShowsAnInstancesNetsWithoutSingleBusBits) {
    std::unique_ptr<TCnsViewNode> root(CreateCnsViewNode(view, 0, kCnsNets, nullptr));
    ASSERT_TRUE(root->Populate());
    TCnsInstNode* sub = nullptr;
    for (TGuiBrowserNode* child : root->GetChildren())
        if (auto* instance = dynamic_cast<TCnsInstNode*>(child))
            sub = instance;
    ASSERT_NE(sub, nullptr);
    // The instance carries the kind of its tree, which decides what Populate puts below it: nets
    // here, pins in the port trees.
    EXPECT_EQ(sub->GetObjectType(), kCnsNets);
    ASSERT_TRUE(sub->Populate());
    QStringList names;
    for (TGuiBrowserNode* child : sub->GetChildren())
        names << child->GetName();
    EXPECT_EQ(names, (QStringList{"clk", "a[1:0]", "y[1:0]", "n[1:0]"}));
    // Index 3 is n[1:0], as the exact order compared above guarantees.
    auto* bus = dynamic_cast<TCnsNetBusNode*>(sub->GetChild(3));
    ASSERT_NE(bus, nullptr);
    ASSERT_TRUE(bus->Populate());
    EXPECT_EQ(bus->GetChildCount(), 2);
    // The names come from the direct children only, so a bit found here would stand beside its bus
    // and not below it.
    EXPECT_FALSE(names.contains(QStringLiteral("n[0]"))) << names.join(QLatin1Char(' ')).toStdString();
}

TEST_F(TreeNodesTest, ClockPortsAreDrawnAsClocksAndMenusFollowTheKinds) {
    std::unique_ptr<TCnsClockNode> root(CreateCnsClockNode(view, nullptr));
    ASSERT_TRUE(root->Populate());
    ASSERT_EQ(root->GetChildCount(), 1);
    auto* clock = dynamic_cast<TCnsClockPortNode*>(root->GetChild(0));
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->IsClockNode());
    TGuiTreeItemDefTable* table = TGuiTreeItemDefTable::GetTreeItemDefTable();
    ASSERT_NE(table, nullptr);
    // Both sides are pointers: the node must use the very definition held by the table, not one
    // that merely looks the same.
    EXPECT_EQ(clock->GetItemDef(), table->FindItemDef(QStringLiteral("port clock")));
    EXPECT_TRUE(root->ShowContextMenu(QPoint(), nullptr));
    EXPECT_TRUE(clock->ShowContextMenu(QPoint(), nullptr));

    std::unique_ptr<TCnsViewNode> input(CreateCnsViewNode(view, 0, kCnsPorts, nullptr));
    ASSERT_TRUE(input->Populate());
    for (TGuiBrowserNode* child : input->GetChildren()) {
        if (auto* instance = dynamic_cast<TCnsInstNode*>(child)) {
            EXPECT_FALSE(instance->ShowContextMenu(QPoint(), nullptr));
        }
    }
}

TEST_F(TreeNodesTest, TheControlShowsTheRootOpenedAndSelectsSeveralNodes) {
    std::unique_ptr<TGuiBrowserCtrl> control(CreateCnsTreeControl(nullptr));
    std::unique_ptr<TCnsViewNode> root(CreateCnsViewNode(view, 0, kCnsPorts, nullptr));
    // The control only borrows the root; the unique_ptr stays its owner.
    ASSERT_TRUE(ShowCnsTree(*control, root.get()));
    ASSERT_EQ(control->topLevelItemCount(), 1);
    QTreeWidgetItem* top = control->topLevelItem(0);
    EXPECT_EQ(top->text(0), QStringLiteral("rtl"));
    EXPECT_TRUE(top->isExpanded());
    ASSERT_GE(top->childCount(), 2);
    control->SetSelection({root->GetChild(0), root->GetChild(1)});
    QList<TGuiBrowserNode*> selected;
    EXPECT_TRUE(control->GetSelectedNodes(selected));
    EXPECT_EQ(selected.size(), 2);
    // Locals are destroyed in reverse order, the root before the control, so the control is given
    // an empty tree first and is not left showing nodes that are about to be deleted.
    ShowCnsTree(*control, nullptr);
}

} // namespace
