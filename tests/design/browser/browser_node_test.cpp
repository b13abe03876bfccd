// The browser tree model: paths, expansion along a path, the records that
// travel up the parent chain, and membership by identity.

#include "TestNodes.h"
#include "design/browser/TDBHierCtrlFactory.h"
#include "design/browser/TGuiTreeItemDefTable.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class BrowserNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TDBHierCtrlFactory::AddBrowserItemDefs(table);
        root = std::make_unique<TestNode>("top", nullptr);
        root->RefreshItemDef();
        u1 = TestNode::Add(root.get(), "u1");
        x = TestNode::Add(u1, "x");
        control.SetRoot(root.get());
    }

    TGuiTreeItemDefTable table;
    RecordingCtrl control{true};
    std::unique_ptr<TestNode> root;
    TestNode* u1 = nullptr;
    TestNode* x = nullptr;
};

TEST_F(BrowserNodeTest, PathsAndExpansionAlongThem) {
    EXPECT_EQ(u1->GetPath(), "/top/u1");
    EXPECT_EQ(u1->GetPath("."), ".top.u1");
    EXPECT_FALSE(root->ExpandPathText("", &control));
    control.heard.clear();
    // The walk stops quietly at the first name it does not find.
    EXPECT_TRUE(root->ExpandPathText("/top/u1/nothing/x", &control));
    EXPECT_EQ(control.heard, (QStringList{"204 top", "204 u1"}));
    EXPECT_TRUE(control.GetItem(u1)->isExpanded());
    EXPECT_EQ(root->FindByName("x"), x);
    EXPECT_EQ(root->FindByName("X"), nullptr);
    // Names that differ in letter case are different nodes.
    TestNode other("U1", nullptr);
    EXPECT_FALSE(other == *u1);
}

TEST_F(BrowserNodeTest, RecordsTravelUpAndDeletionGoesNodeFirst) {
    TestNode* y = TestNode::Add(x, "y");
    TestNode::Add(u1, "z");
    control.heard.clear();
    TestNode* added = TestNode::Made("w", root.get());
    ASSERT_TRUE(root->AddChild(added, true));
    EXPECT_EQ(control.heard, QStringList{"200 w"});
    EXPECT_NE(control.GetItem(added), nullptr);
    control.heard.clear();
    u1->SetBold(true);
    EXPECT_EQ(control.heard, QStringList{"206 u1"});
    EXPECT_TRUE(control.GetItem(u1)->font(0).bold());
    control.heard.clear();
    ASSERT_TRUE(root->RemoveChild(u1, true));
    delete u1;
    EXPECT_EQ(control.heard, (QStringList{"202 u1", "202 z", "202 x", "202 y"}));
    EXPECT_EQ(control.GetItem(y), nullptr);
    EXPECT_EQ(root->GetChildCount(), 1);
}

TEST_F(BrowserNodeTest, NoCirclesAndMembershipByIdentity) {
    // An ancestor below its descendant, a node below itself, a node twice.
    EXPECT_FALSE(u1->AddChild(root.get(), true));
    EXPECT_FALSE(x->AddChild(x, true));
    EXPECT_FALSE(root->AddChild(x, true));
    EXPECT_EQ(u1->GetChildCount(), 1);
    EXPECT_EQ(x->GetParent(), u1);
    // Two children of one name: each goes by itself.
    TestNode* first = TestNode::Add(root.get(), "Inputs");
    TestNode* second = TestNode::Add(root.get(), "Inputs");
    ASSERT_TRUE(root->RemoveChild(first, false));
    EXPECT_EQ(root->GetChildren().indexOf(second), 1);
    EXPECT_FALSE(root->GetChildren().contains(first));
    EXPECT_FALSE(root->RemoveChild(first, false));
    delete first;
    // Removal by name takes the first one, depth first, and deletes it.
    TestNode::Add(x, "Inputs");
    EXPECT_TRUE(root->RemoveChildNamed("Inputs"));
    EXPECT_EQ(x->GetChildCount(), 0);
    EXPECT_EQ(root->GetChildren().indexOf(second), 1);
    EXPECT_FALSE(root->RemoveChildNamed(""));
}

} // namespace
