#pragma once

#include "design/browser/TGuiBrowserCtrl.h"

#include <QHash>
#include <QList>
#include <QPointer>

class QTreeWidgetItem;
class TGuiBrowserNode;

// The state of a browser tree control and its item bookkeeping.
class TGuiBrowserCtrlImpl {
public:
    explicit TGuiBrowserCtrlImpl(TGuiBrowserCtrl* control, bool showRoot, int styleFlags)
        : control(control), showRoot(showRoot), styleFlags(styleFlags) {}

    // Inserts the node's item (and its subtree's) under the parent's item;
    // a hidden or undefined node and its subtree get none.
    bool InsertNode(TGuiBrowserNode* parent, TGuiBrowserNode* node, QTreeWidgetItem* parentItem);
    // The items of all the node's children at once, appended.
    void InsertChildren(TGuiBrowserNode* node, QTreeWidgetItem* parentItem);
    // The item of a node that shows and of its subtree, not yet in the tree;
    // NULL for one that does not show.
    QTreeWidgetItem* MakeItem(TGuiBrowserNode* node);
    // Forgets the node and its subtree and deletes its item.
    bool RemoveNode(TGuiBrowserNode* node);
    void RefreshVisibility(TGuiBrowserNode* node, bool forget);
    void Forget(TGuiBrowserNode* node);
    // The item the node's children go under; NULL when they get none.
    QTreeWidgetItem* ChildParentItem(TGuiBrowserNode* node) const;
    // One run of the selection rules for a new current item.
    void UpdateSelection(QTreeWidgetItem* item, bool throughCaret);
    void Paint(bool selected);
    void SelectShiftRange();
    void ToggleWithoutRelatives();
    // The selected nodes' contents that pass the test.
    int SelectedContents(TDalContentArray<>& out, bool (*test)(const TDalContentBase*)) const;

    TGuiBrowserCtrl* control;
    TGuiBrowserNode* current = nullptr;
    TGuiBrowserNode* anchor = nullptr;
    // Not owned; a node is in it at most once.
    QList<TGuiBrowserNode*> selection;
    TGuiBrowserNode* root = nullptr;
    // NULL for a node known to have no item.
    QHash<const TGuiBrowserNode*, QTreeWidgetItem*> items;
    int heldKey = TGuiBrowserCtrl::kNoKey;
    QTreeWidgetItem* dragItem = nullptr;
    bool showRoot;
    int styleFlags;
    // Items deleted by the model do not count as selection changes.
    bool removing = false;
    // A fit of the column waits for the event loop: opening many nodes at
    // once measures the labels once.
    bool fitPending = false;
    TGuiBrowserCtrl::ContentsHook netsHook, instancesHook, contentsHook;
    TGuiBrowserCtrl::CurrentContentHook currentContentHook;
    TGuiBrowserCtrl::CommandDoneHook commandDoneHook;
    TGuiBrowserCtrl::MenuRunner menuRunner;
};
