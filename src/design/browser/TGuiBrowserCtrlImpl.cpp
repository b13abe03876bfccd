/*
 * Keeps the map from nodes to tree items in step with the node tree and works out which nodes are
 * selected. Items are built depth first from a node's children, and a hidden node leaves its whole
 * subtree without items. In the map a null value and a missing key both mean no item. The
 * selection is a list of nodes kept apart from Qt's own; it is unpainted before the click rules
 * change it and painted again afterwards. While items are deleted the removing flag is up, and its
 * former value is put back so that nested removals keep it.
 */
#include "design/browser/TGuiBrowserCtrlImpl.h"

#include "design/browser/TGuiBrowserNode.h"
#include "design/browser/TGuiHierTreeNode.h"
#include "design/browser/TGuiTreeItemDef.h"

#include <QTreeWidgetItem>

namespace {

// A node without an item definition counts as hidden.
bool IsShown(const TGuiBrowserNode* node) {
    return node->GetItemDef() != nullptr && node->GetItemDef()->IsVisible();
}

} // namespace

// Finds the item that holds the node's children. The invisible root stands in for a null node and
// for a root that is not shown, so those children become top-level items; a null result means the
// node has no item.
QTreeWidgetItem* TGuiBrowserCtrlImpl::ChildParentItem(TGuiBrowserNode* node) const {
    if (node == nullptr || (node == root && !showRoot))
        return control->invisibleRootItem();
    return items.value(node, nullptr);
}

QTreeWidgetItem* TGuiBrowserCtrlImpl::MakeItem(TGuiBrowserNode* node) {
    // A node with an item keeps it.
    if (node == nullptr || items.value(node, nullptr) != nullptr)
        return nullptr;
    // The subtree is recorded as itemless too, so a visible child of a hidden node does not show.
    if (!IsShown(node)) {
        Forget(node);
        return nullptr;
    }
    auto* item = new QTreeWidgetItem();
    // The item carries the node's address as an integer and does not own the node.
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    // Entered before the refresh and the recursion, so a lookup made during either already finds
    // the item.
    items.insert(node, item);
    control->RefreshItem(item);
    QList<QTreeWidgetItem*> children;
    for (TGuiBrowserNode* child : node->GetChildren())
        if (QTreeWidgetItem* childItem = MakeItem(child))
            children.append(childItem);
    item->addChildren(children);
    return item;
}

// True only when an item was added, which goes last among its siblings. A null parentItem asks for
// a lookup through parent; false also covers a hidden node and one that already has an item.
bool TGuiBrowserCtrlImpl::InsertNode(TGuiBrowserNode* parent, TGuiBrowserNode* node,
                                     QTreeWidgetItem* parentItem) {
    if (parentItem == nullptr)
        parentItem = ChildParentItem(parent);
    // Below a node without an item nothing shows.
    if (parentItem == nullptr) {
        if (node != nullptr)
            Forget(node);
        return false;
    }
    QTreeWidgetItem* item = MakeItem(node);
    if (item == nullptr)
        return false;
    parentItem->addChild(item);
    return true;
}

// Here a null parentItem is not looked up: it means the children have nowhere to show.
void TGuiBrowserCtrlImpl::InsertChildren(TGuiBrowserNode* node, QTreeWidgetItem* parentItem) {
    if (parentItem == nullptr) {
        for (TGuiBrowserNode* child : node->GetChildren())
            Forget(child);
        return;
    }
    QList<QTreeWidgetItem*> children;
    for (TGuiBrowserNode* child : node->GetChildren())
        if (QTreeWidgetItem* item = MakeItem(child))
            children.append(item);
    parentItem->addChildren(children);
}

// Changes map entries only and deletes no item, so a caller with a live item must delete it
// itself.
void TGuiBrowserCtrlImpl::Forget(TGuiBrowserNode* node) {
    items.insert(node, nullptr);
    for (TGuiBrowserNode* child : node->GetChildren())
        Forget(child);
}

bool TGuiBrowserCtrlImpl::RemoveNode(TGuiBrowserNode* node) {
    if (node == current)
        current = nullptr;
    // Dropped on any removal, without checking whether it lay in the removed subtree; the next
    // Shift selection then starts afresh from the current node.
    anchor = nullptr;
    selection.removeAll(node);
    const bool wasRemoving = std::exchange(removing, true);
    if (node == root) {
        root = nullptr;
        items.clear();
        control->clear();
        removing = wasRemoving;
        return true;
    }
    QTreeWidgetItem* item = items.value(node, nullptr);
    // Deleting an item also deletes its child items, so the entries of the whole subtree must go
    // or they would point to freed items. The walk reads the nodes' children, so the nodes must
    // still exist here.
    const std::function<void(const TGuiBrowserNode*)> drop = [&](const TGuiBrowserNode* gone) {
        items.remove(gone);
        for (const TGuiBrowserNode* child : gone->GetChildren())
            drop(child);
    };
    drop(node);
    delete item;
    removing = wasRemoving;
    return item != nullptr;
}

// Brings the items below node in line with the present visibility: a shown child keeps its item
// and is descended into, or gets a new one after its siblings, while a hidden child loses its item
// and those of its subtree.
void TGuiBrowserCtrlImpl::RefreshVisibility(TGuiBrowserNode* node, bool forget) {
    for (TGuiBrowserNode* child : node->GetChildren()) {
        if (forget) {
            Forget(child);
            continue;
        }
        QTreeWidgetItem* item = items.value(child, nullptr);
        if (IsShown(child)) {
            if (item != nullptr)
                RefreshVisibility(child, false);
            else
                InsertNode(node, child, nullptr);
            continue;
        }
        if (item != nullptr) {
            const bool wasRemoving = std::exchange(removing, true);
            delete item;
            removing = wasRemoving;
        }
        Forget(child);
    }
}

// Works from the selection list alone, so the old selection must be unpainted before the list
// changes, or its items stay highlighted.
void TGuiBrowserCtrlImpl::Paint(bool selected) {
    for (TGuiBrowserNode* node : selection) {
        QTreeWidgetItem* item = items.value(node, nullptr);
        if (item == nullptr)
            continue;
        item->setSelected(selected);
        if (selected)
            control->scrollToItem(item);
    }
}

void TGuiBrowserCtrlImpl::ToggleWithoutRelatives() {
    // Read first, because the removal below also takes out current. With only B selected, toggling
    // its parent A drops B and adds A; toggling A again leaves nothing selected.
    const bool wasSelected = selection.contains(current);
    selection.removeIf([this](const TGuiBrowserNode* node) {
        return node == current || node->Contains(current) || current->Contains(node);
    });
    if (!wasSelected)
        selection.append(current);
    // An anchor that fell out of the selection moves to current, even when current was just
    // deselected.
    if (anchor == nullptr || !selection.contains(anchor))
        anchor = current;
}

void TGuiBrowserCtrlImpl::SelectShiftRange() {
    selection.clear();
    QTreeWidgetItem* anchorItem = anchor != nullptr ? items.value(anchor, nullptr) : nullptr;
    QTreeWidgetItem* currentItem = items.value(current, nullptr);
    if (anchorItem == nullptr || currentItem == nullptr || anchor->GetParent() != current->GetParent()) {
        anchor = current;
        selection.append(current);
        return;
    }
    // A top-level item has no parent item, so its index is taken from the invisible root.
    QTreeWidgetItem* parent =
        anchorItem->parent() != nullptr ? anchorItem->parent() : control->invisibleRootItem();
    const int from = parent->indexOfChild(anchorItem);
    const int to = parent->indexOfChild(currentItem);
    // The walk goes from the anchor toward current in either direction: with the anchor at 5 and
    // current at 2 the step is -1 and the loop adds 4 and 3. Current is appended last, so painting
    // scrolls to it last.
    const int step = to >= from ? 1 : -1;
    for (int i = from + step; i != to && i >= 0 && i < parent->childCount(); i += step)
        if (TGuiBrowserNode* node = TGuiBrowserCtrl::GetNode(parent->child(i)))
            selection.append(node);
    selection.append(anchor);
    if (current != anchor)
        selection.append(current);
}

void TGuiBrowserCtrlImpl::UpdateSelection(QTreeWidgetItem* item, bool throughCaret) {
    Paint(false);
    if (root == nullptr)
        return;
    if (TGuiBrowserNode* node = TGuiBrowserCtrl::GetNode(item))
        current = node;
    // Single selection drops the held key, so the last branch below picks just the current node.
    if ((styleFlags & TGuiBrowserCtrl::kMultipleSelection) == 0) {
        anchor = nullptr;
        heldKey = TGuiBrowserCtrl::kNoKey;
    }
    if (current == nullptr)
        return;
    if (heldKey == TGuiBrowserCtrl::kControlKey) {
        ToggleWithoutRelatives();
    } else if (heldKey == TGuiBrowserCtrl::kShiftKey) {
        SelectShiftRange();
    } else {
        anchor = current;
        selection = {current};
    }
    // The caret moves and its notice runs these rules again; a caret already
    // there sends none, so its selection is painted here.
    if (throughCaret && item != nullptr && control->currentItem() != item) {
        control->setCurrentItem(item);
        return;
    }
    Paint(true);
}

// Nodes of other classes and those without content of their own are skipped, so test is never
// called with null. The array is emptied first, and the result is its final size.
int TGuiBrowserCtrlImpl::SelectedContents(TDalContentArray<>& out,
                                          bool (*test)(const TDalContentBase*)) const {
    out.RemoveAll();
    QList<TGuiBrowserNode*> nodes;
    control->GetSelectedNodes(nodes);
    for (TGuiBrowserNode* node : nodes)
        if (auto* hierNode = dynamic_cast<TGuiHierTreeNode*>(node))
            if (TDalContentBase* content = hierNode->GetOwnContent(); content != nullptr && test(content))
                out.Add(content);
    return out.GetSize();
}
