// The browser tree control on a plain tree: its own selection rules, lazy
// opening, the filters, the right click, label edits, drops and its notices.

#include "TestNodes.h"
#include "design/browser/BrowserFixture.h"
#include "design/browser/TDBHierCtrlFactory.h"
#include "design/browser/TGuiTreeItemDef.h"
#include "design/browser/TGuiTreeItemDefTable.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// root
//   a: a1 a2 a3
//   b: b1 (b1 opens to b1x, b1y)
class BrowserCtrlTest : public ::testing::Test {
protected:
    // The nodes are added without notification while no control knows them; SetRoot then makes the
    // items for the finished tree. The control is given a size and shown because the clicks need
    // real item rectangles.
    void SetUp() override {
        TDBHierCtrlFactory::AddBrowserItemDefs(table);
        root = std::make_unique<TestNode>("root", nullptr);
        root->RefreshItemDef();
        a = TestNode::Add(root.get(), "a");
        for (const char* name : {"a1", "a2", "a3"})
            TestNode::Add(a, name);
        b = TestNode::Add(root.get(), "b");
        b1 = TestNode::Add(b, "b1");
        b1->lazy = QStringList{"b1x", "b1y"};
        control.resize(300, 400);
        control.show();
        control.SetRoot(root.get());
        // This also opens b1, which makes b1x and b1y, so every test starts with b1 populated
        // once.
        control.expandAll();
    }

    // The cast holds because each node put into this tree is a TestNode or derives from it. An
    // unknown name gives null.
    TestNode* Node(const QString& name) const { return static_cast<TestNode*>(root->FindByName(name)); }
    // Sends a real mouse click to the middle of the item's row, so the control's own event
    // handling decides the selection. The item has to be in view, and a failed ASSERT ends only
    // this helper, not the calling test.
    void Click(const QString& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        QTreeWidgetItem* item = control.GetItem(Node(name));
        ASSERT_NE(item, nullptr) << name.toStdString();
        QTest::mouseClick(control.viewport(), button, modifiers, control.visualItemRect(item).center());
    }
    // The selection as the control reports it in nodes, sorted so that the order of clicking does
    // not matter.
    QStringList Selected() const {
        QList<TGuiBrowserNode*> nodes;
        control.GetSelectedNodes(nodes);
        QStringList names;
        for (const TGuiBrowserNode* node : nodes)
            names << node->GetName();
        names.sort();
        return names;
    }
    // The selection as Qt holds it in items. It is compared with Selected to show that the
    // highlighted rows and the reported nodes agree.
    QStringList Painted() const {
        QStringList names;
        for (const QTreeWidgetItem* item : control.selectedItems())
            names << item->text(0);
        names.sort();
        return names;
    }

    // Members are destroyed in reverse order: the nodes go first, while the control showing them
    // and the table holding their definitions still exist.
    TGuiTreeItemDefTable table;
    RecordingCtrl control{true};
    std::unique_ptr<TestNode> root;
    TestNode* a = nullptr;
    TestNode* b = nullptr;
    TestNode* b1 = nullptr;
};

TEST_F(BrowserCtrlTest, SelectionRules) {
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    struct Step {
        const char* node;
        Qt::KeyboardModifiers modifiers;
    };
    struct Case {
        const char* title;
        int flags;
        QList<Step> clicks;
        QStringList selected;
    };
    // Ranges reach only over siblings, and a parent is not kept selected together with its child.
    // For example, a followed by Ctrl on a2 leaves a2 alone, and a1 followed by Shift on b1 leaves
    // b1 alone, because their parents differ. Flags 13 lack only the bit of value 2 that 15 has,
    // and there a Ctrl or Shift click selects just the clicked node.
    const Case cases[] = {
        {"Ctrl adds", 15, {{"a1", {}}, {"a3", ctrl}}, {"a1", "a3"}},
        {"Ctrl toggles off", 15, {{"a1", {}}, {"a2", ctrl}, {"a1", ctrl}}, {"a2"}},
        {"Shift ranges over siblings", 15, {{"a1", {}}, {"a3", shift}}, {"a1", "a2", "a3"}},
        {"Shift ranges upwards", 15, {{"a3", {}}, {"a1", shift}}, {"a1", "a2", "a3"}},
        {"Ctrl under a selected parent drops the parent", 15, {{"a", {}}, {"a2", ctrl}}, {"a2"}},
        {"Ctrl on a parent drops its selected children", 15, {{"a1", {}}, {"a3", ctrl}, {"a", ctrl}}, {"a"}},
        {"Shift across parents selects the click alone", 15, {{"a1", {}}, {"b1", shift}}, {"b1"}},
        {"The new anchor holds after a Shift across parents",
         15,
         {{"a1", {}}, {"b1", shift}, {"b", shift}},
         {"b"}},
        {"Flags 13: Ctrl selects one", 13, {{"a1", {}}, {"a3", ctrl}}, {"a3"}},
        {"Flags 13: Shift selects one", 13, {{"a1", {}}, {"a3", shift}}, {"a3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        control.SetStyleFlags(c.flags);
        // All cases share one control, so both the selection and the current item are cleared;
        // otherwise the last click of one case could serve as the anchor of the next.
        control.SetSelection({});
        control.setCurrentItem(nullptr);
        for (const Step& step : c.clicks)
            Click(step.node, step.modifiers);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Painted(), c.selected);
        // The current node follows the last click even when that click deselects: in "Ctrl toggles
        // off" only a2 stays selected, yet a1 is current.
        EXPECT_EQ(control.GetCurrentNode(), Node(c.clicks.back().node));
    }
}

TEST_F(BrowserCtrlTest, RightClickShowsTheMenuOfTheFirstSelectedNode) {
    // Puts its own name into the menu, so the recorded text tells which node was asked to fill it.
    struct MenuNode : TestNode {
        using TestNode::TestNode;
        bool FillContextMenu(QMenu& menu) const override {
            menu.addAction(GetName());
            return true;
        }
    };
    auto* menuNode = new MenuNode("m1", a);
    // The definition is looked up before the node is added, since a node without one gets no item.
    // Adding with notification then makes the item at once in the control already showing the
    // tree.
    menuNode->RefreshItemDef();
    a->AddChild(menuNode, true);
    auto* other = new MenuNode("m2", a);
    other->RefreshItemDef();
    a->AddChild(other, true);
    QStringList shown;
    // The runner stands in for showing the menu: it notes the first entry and returns null,
    // meaning that nothing was chosen.
    control.SetMenuRunner([&](QMenu& menu, const QPoint&) {
        shown << menu.actions().front()->text();
        return nullptr;
    });
    Click("m1");
    Click("m2", Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(shown, QStringList{"m1"});
    // The right click leaves the selection as it was.
    EXPECT_EQ(Selected(), QStringList{"m1"});
}

TEST_F(BrowserCtrlTest, ChildrenAreMadeOnceWhenFirstOpened) {
    control.collapseItem(control.GetItem(b1));
    EXPECT_EQ(b1->populations, 1); // expandAll opened it
    ASSERT_NE(control.GetItem(Node("b1x")), nullptr);
    // Opening again finds the children still there, so TestNode::SetOpen returns before it counts
    // another population.
    control.GetItem(b1)->setExpanded(true);
    control.GetItem(b1)->setExpanded(false);
    control.GetItem(b1)->setExpanded(true);
    EXPECT_EQ(b1->populations, 1);
    EXPECT_EQ(control.GetItem(b1)->childCount(), 2);
    QString open, display;
    b1->GetStates(open, display);
    EXPECT_EQ(open, "open");
}

TEST_F(BrowserCtrlTest, LongNamesScrollInsteadOfBeingCut) {
    const QString name = "u_" + QString(80, 'x') + " (fifo_DEPTH_LOG2_4_WIDTH_8)";
    b1->lazy = QStringList{name};
    // The old children must go first: as long as b1 has any, opening it would not read the new
    // lazy list.
    b1->DeleteChildren();
    // b1 is still expanded from the set-up, so it is closed first; setting an expanded item to
    // expanded would signal nothing.
    control.GetItem(b1)->setExpanded(false);
    control.GetItem(b1)->setExpanded(true);
    // The column width is checked only after pending events have run, here and after the closing
    // below.
    QCoreApplication::processEvents();
    QTreeWidgetItem* item = control.GetItem(Node(name));
    ASSERT_NE(item, nullptr);
    // The text starts at the item's indentation, so the column needs that offset plus the full
    // width of the name, which is over 100 characters in a control 300 pixels wide.
    EXPECT_GE(control.columnWidth(0),
              control.visualItemRect(item).left() + control.fontMetrics().horizontalAdvance(name));
    EXPECT_GT(control.horizontalScrollBar()->maximum(), 0);
    // Closed again, the column shrinks back to the viewport.
    control.GetItem(b1)->setExpanded(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(control.columnWidth(0), control.viewport()->width());
}

TEST_F(BrowserCtrlTest, FiltersHideWholeKindsAndShowThemAtTheEnd) {
    TestNode* nets = TestNode::Made("n1", a, "Net");
    ASSERT_TRUE(a->AddChild(nets, true));
    ASSERT_NE(control.GetItem(nets), nullptr);
    TGuiTreeItemDef* net = table.FindItemDef("Net");
    net->SetVisible(false);
    // Changing the definition does not touch the items by itself; ApplyFilters brings the tree
    // into line with it.
    control.ApplyFilters();
    EXPECT_EQ(control.GetItem(nets), nullptr);
    EXPECT_EQ(Node("n1"), nets); // the node stays in the model
    EXPECT_EQ(control.GetItem(a)->childCount(), 3);
    net->SetVisible(true);
    control.ApplyFilters();
    ASSERT_NE(control.GetItem(nets), nullptr);
    // Index 3 is the place after a1, a2 and a3.
    EXPECT_EQ(control.GetItem(a)->indexOfChild(control.GetItem(nets)), 3);
    // A node whose key has no definition never gets an item.
    TestNode* undefined = TestNode::Add(a, "u", "no such key");
    control.ApplyFilters();
    EXPECT_EQ(control.GetItem(undefined), nullptr);
}

TEST_F(BrowserCtrlTest, NoticesToTheParent) {
    QList<int> notices;
    QString edited;
    // Label edits arrive as code 0 with a record whose own code is 165 and are kept apart; every
    // other notice is listed by its code.
    QObject::connect(&control, &TGuiBrowserCtrl::TreeNotice, [&](int code, TGuiBrowserNotifyInfo* info) {
        if (code == 0 && info != nullptr && info->code == 165)
            edited = info->node->GetName() + "=" + info->text;
        else
            notices << code;
    });
    Click("a1");
    QApplication::processEvents();
    // The first click and its notices are flushed away, so that the list below holds only what the
    // click on a2 causes.
    notices.clear();
    Click("a2");
    // Posted, not sent.
    EXPECT_TRUE(notices.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(notices, QList<int>{207});
    notices.clear();
    control.GetItem(a)->setExpanded(false);
    QApplication::processEvents();
    // Closing an item is reported with 204, while the change of selection above gave 207.
    EXPECT_EQ(notices, QList<int>{204});
    notices.clear();
    // With these flags neither the click on b nor the opening of a produces a notice, even after
    // events are processed.
    control.SetStyleFlags(4);
    Click("b");
    control.GetItem(a)->setExpanded(true);
    QApplication::processEvents();
    EXPECT_TRUE(notices.isEmpty());

    // A label edit is sent with its record; an empty text sends nothing.
    control.EndLabelEdit(control.GetItem(Node("a1")), "");
    EXPECT_TRUE(edited.isEmpty());
    control.EndLabelEdit(control.GetItem(Node("a1")), "renamed");
    // No events are processed in between, so this notice is sent directly, unlike the posted ones
    // above.
    EXPECT_EQ(edited, "a1=renamed");
    // The control only reports the new text. Its item keeps the old name, and renaming is left to
    // whoever receives the notice.
    EXPECT_EQ(control.GetItem(Node("a1"))->text(0), "a1");
}

TEST_F(BrowserCtrlTest, DropsThatGoNowhereChangeNothing) {
    TBeepCounter beeps;
    // Kept as a pointer because the copying case adds a second node named a1, after which a search
    // by name could find either.
    TestNode* original = Node("a1");
    QTreeWidgetItem* a1 = control.GetItem(original);
    struct Case {
        const char* title;
        QTreeWidgetItem* dragged;
        QTreeWidgetItem* target;
        bool copy;
        int beeps;
        bool done;
    };
    // The cases run on one tree and their order matters: the refused drops leave it unchanged,
    // then the copy is added to a, and the move comes last because it takes a1 out of a. A missing
    // target is refused silently for a1 but with a beep for the top item.
    const Case cases[] = {
        {"no target", a1, nullptr, false, 0, false},
        {"no target, copying", a1, nullptr, true, 0, false},
        {"no target for a top item", control.GetItem(root.get()), nullptr, false, 1, false},
        {"onto itself", a1, a1, false, 1, false},
        {"into its own subtree", control.GetItem(a), a1, false, 1, false},
        {"back onto its parent", a1, control.GetItem(a), false, 1, false},
        {"copied onto its parent", a1, control.GetItem(a), true, 0, true},
        {"moved elsewhere", a1, control.GetItem(b), false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        beeps.sounds.clear();
        EXPECT_EQ(control.DropNode(c.dragged, c.target, c.copy), c.done);
        EXPECT_EQ(beeps.sounds.size(), c.beeps);
    }
    // The move keeps the node itself and only changes its parent; a went from three children to
    // four with the copy and back to three.
    EXPECT_EQ(original->GetParent(), b);
    EXPECT_EQ(a->GetChildCount(), 3); // a2, a3 and the copy of a1
}

} // namespace
