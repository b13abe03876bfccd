/*
 * Implements the tree node that browser controls display, without touching the controls' items
 * itself. A change becomes a record that Notify hands to the node's own controls and then to those
 * of each ancestor, so a control attached at the root hears about the whole tree. Expansion takes
 * another route: it goes straight to one control, or to the controls of the nearest node that has
 * some. Children are owned through the child list, while the parent pointer only serves for
 * climbing.
 */
#include "design/browser/TGuiBrowserNode.h"

#include "app/toolframe/TDalContentBase.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiTreeItemDef.h"
#include "design/browser/TGuiTreeItemDefTable.h"

#include <QMenu>
#include <algorithm>

const QString TGuiBrowserNode::kOpen = QStringLiteral("open");
const QString TGuiBrowserNode::kClose = QStringLiteral("close");
const QString TGuiBrowserNode::kNormal = QStringLiteral("normal");

TGuiBrowserNode::TGuiBrowserNode(const QString& name, TGuiBrowserNode* parent)
    : m_name(name), m_parent(parent), m_openState(kClose), m_displayState(kNormal) {}

TGuiBrowserNode::~TGuiBrowserNode() {
    TGuiBrowserNotifyInfo info(kNotifyNodeDeleted);
    info.node = this;
    Notify(kNotifyNodeDeleted, info);
    // The controls have just heard of this node's deletion. Clearing the list keeps them from
    // getting a further record for each descendant, though controls attached to ancestors still
    // hear those.
    m_controls.clear();
    while (!m_children.isEmpty())
        delete m_children.takeLast();
}

bool TGuiBrowserNode::ContainsNode(const TGuiBrowserNode*) const {
    return false;
}

bool TGuiBrowserNode::IsContainedInNode(const TGuiBrowserNode*) const {
    return false;
}

bool TGuiBrowserNode::ExpandToContent(const TDalContentBase* content, TGuiBrowserCtrl* control) {
    return content != nullptr && ExpandPathText(content->GetPath(false), control);
}

bool TGuiBrowserNode::ExpandPath(const QStringList& parts, TGuiBrowserCtrl* control) {
    // FindByName starts at the node itself and searches its whole subtree, so the first part may
    // be this node's own name and a part may lie several levels down. The result is true even when
    // the walk stops early.
    TGuiBrowserNode* node = this;
    for (const QString& part : parts) {
        node = node->FindByName(part);
        if (node == nullptr)
            break;
        node->Expand(kExpand, control);
    }
    return true;
}

bool TGuiBrowserNode::ExpandPathText(const QString& path, TGuiBrowserCtrl* control) {
    if (path.isEmpty())
        return false;
    // "/top/u1" splits into an empty part, "top" and "u1"; the empty one is dropped because no
    // node should be looked up for it.
    QStringList parts = path.split(QLatin1Char('/'));
    if (parts.front().isEmpty())
        parts.removeFirst();
    return ExpandPath(parts, control);
}

bool TGuiBrowserNode::Expand(int mode, TGuiBrowserCtrl* control) {
    if (control != nullptr) {
        TGuiBrowserNotifyInfo info(kNotifyNodeExpand);
        info.node = this;
        info.mode = mode;
        return control->OnNodeNotify(kNotifyNodeExpand, &info) != 0;
    }
    bool answer = false;
    // A copy: expanding may populate, which may attach nothing but must not
    // disturb the walk.
    const QList<TGuiBrowserCtrl*> controls = FindNotifyControls();
    // The call stands before the "or", so a control that has already answered true does not keep
    // the remaining ones from expanding.
    for (TGuiBrowserCtrl* each : controls)
        answer = Expand(mode, each) || answer;
    return answer;
}

QString TGuiBrowserNode::GetPath(const QString& separator) const {
    // Each level adds a separator and its name, so a root "top" gives "/top" and its child "u1"
    // gives "/top/u1".
    const QString parentPath = m_parent != nullptr ? m_parent->GetPath(separator) : QString();
    return parentPath + separator + m_name;
}

void TGuiBrowserNode::RefreshItemDef() {
    m_itemKey = GetItemKey();
    TGuiTreeItemDefTable* table = TGuiTreeItemDefTable::GetTreeItemDefTable();
    SetItemDef(table != nullptr ? table->FindItemDef(m_itemKey) : nullptr);
}

bool TGuiBrowserNode::ShowContextMenu(const QPoint& globalPos, TGuiBrowserCtrl* control) {
    QMenu menu;
    if (!FillContextMenu(menu))
        return false;
    if (control != nullptr)
        control->TrackPopupMenu(menu, globalPos);
    return true;
}

bool TGuiBrowserNode::OnDoubleClick(const QPoint&, TGuiBrowserCtrl*) {
    return true;
}

bool TGuiBrowserNode::SetOpen(bool open, TGuiBrowserCtrl*) {
    SetStates(open ? kOpen : kClose, m_displayState);
    return true;
}

bool TGuiBrowserNode::NotifyInserted() {
    TGuiBrowserNotifyInfo info(kNotifyNodeInserted);
    info.node = this;
    info.parent = m_parent;
    return Notify(kNotifyNodeInserted, info) != 0;
}

void TGuiBrowserNode::OnRemoved() {
    for (TGuiBrowserNode* child : m_children)
        child->OnRemoved();
}

bool TGuiBrowserNode::IsExpandable(const TGuiBrowserCtrl*) const {
    return m_expandable;
}

bool TGuiBrowserNode::CanMoveTo(const TGuiBrowserNode*) const {
    return true;
}

bool TGuiBrowserNode::CanCopyTo(const TGuiBrowserNode*) const {
    return true;
}

bool TGuiBrowserNode::CanAcceptDrop(const TGuiBrowserNode*) const {
    return true;
}

bool TGuiBrowserNode::DropMove(TGuiBrowserNode* dragged) {
    // Both sides must agree to the move, and a node without a parent, such as a root, cannot be
    // dragged away.
    if (dragged == nullptr || !dragged->CanMoveTo(this) || !CanAcceptDrop(dragged) ||
        dragged->m_parent == nullptr)
        return false;
    dragged->m_parent->RemoveChild(dragged, true);
    return AddChild(dragged, true);
}

bool TGuiBrowserNode::DropCopy(TGuiBrowserNode* dragged) {
    if (dragged == nullptr || !dragged->CanCopyTo(this) || !CanAcceptDrop(dragged))
        return false;
    // Only the name and the item definition are handed on; the dragged node's children are not,
    // and the node itself stays where it is.
    CreateChild(dragged->GetName(), dragged->GetItemDef());
    return true;
}

void TGuiBrowserNode::AttachControl(TGuiBrowserCtrl* control) {
    // A control is listed once at most, so one record does not reach it twice from the same node.
    if (control != nullptr && !m_controls.contains(control))
        m_controls.append(control);
}

void TGuiBrowserNode::DetachControl(TGuiBrowserCtrl* control) {
    m_controls.removeAll(control);
}

bool TGuiBrowserNode::GetDisplayText(TGuiBrowserItemInfo& item, const TGuiBrowserCtrl* control) const {
    item.text = m_name;
    if (m_itemDef != nullptr) {
        item.image = m_imageIndex;
        item.hasChildren = IsExpandable(control);
    }
    return true;
}

bool TGuiBrowserNode::FillContextMenu(QMenu&) const {
    return false;
}

bool TGuiBrowserNode::Contains(const TGuiBrowserNode* node) const {
    // Up the parent chain, as far as each step is its parent's child (a node
    // knows its parent before it is added).
    for (const TGuiBrowserNode* at = node; at != nullptr; at = at->m_parent) {
        if (at == this)
            return true;
        // A node constructed with a parent but not yet added contains itself, yet its parent does
        // not contain it. AddChild depends on this to accept such a node.
        if (at->m_parent != nullptr && !at->m_parent->m_children.contains(at))
            return false;
    }
    return false;
}

TGuiBrowserNode* TGuiBrowserNode::FindByName(const QString& name) {
    if (m_name == name)
        return this;
    for (TGuiBrowserNode* child : m_children)
        if (TGuiBrowserNode* found = child->FindByName(name))
            return found;
    return nullptr;
}

bool TGuiBrowserNode::AddChild(TGuiBrowserNode* child, bool notify) {
    // Neither a node already in this subtree nor one above it (a circle).
    if (child == nullptr || (notify && (Contains(child) || child->Contains(this))))
        return false;
    m_children.append(child);
    // The parent is set before the record goes out, because NotifyInserted puts it in the record
    // and Notify climbs through it.
    child->m_parent = this;
    if (notify)
        child->NotifyInserted();
    return true;
}

bool TGuiBrowserNode::RemoveChild(TGuiBrowserNode* child, bool notify) {
    const qsizetype index = m_children.lastIndexOf(child);
    if (index < 0)
        return false;
    if (notify)
        child->OnRemoved();
    // The child's parent pointer is left as it was, so if the child is deleted next, its deletion
    // record still climbs to the old ancestors' controls.
    m_children.removeAt(index);
    return true;
}

bool TGuiBrowserNode::RemoveChildNamed(const QString& name) {
    if (name.isEmpty())
        return false;
    for (TGuiBrowserNode* child : m_children) {
        if (child->m_name == name) {
            // Removing changes the list being walked, which is fine only because the method
            // returns before the loop takes another step.
            RemoveChild(child, true);
            delete child;
            return true;
        }
        if (child->RemoveChildNamed(name))
            return true;
    }
    return false;
}

void TGuiBrowserNode::DeleteChildren() {
    while (!m_children.isEmpty())
        delete m_children.takeLast();
}

void TGuiBrowserNode::SetItemDef(TGuiTreeItemDef* definition) {
    m_itemDef = definition;
    // A new definition resets the node to open and normal, whatever its states were before.
    SetStates(kOpen, kNormal);
}

void TGuiBrowserNode::SetStates(const QString& openState, const QString& displayState) {
    m_openState = openState;
    m_displayState = displayState;
    if (m_itemDef == nullptr)
        return;
    // A negative image index means no match and keeps the previous image, while a negative state
    // image index becomes 0.
    const int image = m_itemDef->GetImageIndex(openState);
    if (image >= 0)
        m_imageIndex = image;
    m_stateImageIndex = std::max(0, m_itemDef->GetStateImageIndex(displayState));
}

void TGuiBrowserNode::GetStates(QString& openState, QString& displayState) const {
    openState = m_openState;
    displayState = m_displayState;
}

void TGuiBrowserNode::SetBold(bool bold) {
    m_bold = bold;
    TGuiBrowserNotifyInfo info(kNotifyNodeBold);
    info.node = this;
    Notify(kNotifyNodeBold, info);
}

bool TGuiBrowserNode::NotifyChildrenInserted() {
    TGuiBrowserNotifyInfo info(kNotifyChildrenInserted);
    info.node = this;
    // The record points at the live child list rather than a copy, so it must not be kept beyond
    // the call.
    info.children = &m_children;
    return Notify(kNotifyChildrenInserted, info) != 0;
}

int TGuiBrowserNode::Notify(int code, TGuiBrowserNotifyInfo& info) {
    int answer = 0;
    // The copy keeps the loop valid if a control attaches or detaches while it handles the record.
    const QList<TGuiBrowserCtrl*> controls = m_controls;
    for (TGuiBrowserCtrl* control : controls)
        answer |= control->OnNodeNotify(code, &info);
    if (m_parent != nullptr && info.mode == 0)
        answer |= m_parent->Notify(code, info);
    return answer;
}

const QList<TGuiBrowserCtrl*>& TGuiBrowserNode::FindNotifyControls() const {
    // The climb ends at the first node with controls, or at the top, whose list may be empty. The
    // reference is to that node's own list, so a caller that may change it during a walk needs a
    // copy, as Expand makes.
    const TGuiBrowserNode* node = this;
    while (node->m_controls.isEmpty() && node->m_parent != nullptr)
        node = node->m_parent;
    return node->m_controls;
}
