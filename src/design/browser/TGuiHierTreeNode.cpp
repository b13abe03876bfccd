/*
 * Implements the tree node that shows one design content and the factory functions that choose a
 * node class for a content. Opening a node runs Populate, which makes folders first, then
 * children, then sends one notification. Children come from the Create operations, which by
 * default lead to the factories and through them to Made. Searching and renaming walk down the
 * same tree, comparing contents, and a search may populate nodes on its way. Nodes keep plain
 * content pointers, so a content must outlive the nodes that show it.
 */
#include "design/browser/TGuiHierTreeNode.h"

#include "app/toolframe/TDalContentBase.h"
#include "app/toolframe/TDalManager.h"
#include "design/browser/ContentCasts.h"
#include "design/browser/ContentMenus.h"
#include "design/browser/TGuiHierTreeFolderNodes.h"
#include "design/browser/TGuiHierTreeNodes.h"
#include "design/content/ContentLookup.h"

#include <QMenu>

// A null content gives a nameless node rather than a failure; the factories below refuse null
// before they get here.
TGuiHierTreeNode::TGuiHierTreeNode(TDalContentBase* content, TGuiBrowserNode* parent)
    : TGuiBrowserNode(content != nullptr ? content->GetName() : QString(), parent), m_content(content) {}

bool TGuiHierTreeNode::SetOwnerDocument(TGuiDocument* document) {
    if (document == nullptr || m_ownerDocument != nullptr)
        return false;
    m_ownerDocument = document;
    return true;
}

bool TGuiHierTreeNode::FindNodesForContent(const TDalContentBase* content, QList<TGuiHierTreeNode*>& out,
                                           bool expand) {
    // A hit ends the descent here, so nodes below that show the same content are not reported.
    if (IsNodeFor(content)) {
        out.append(this);
        return true;
    }
    // Only a node whose subtree may hold the content is opened.
    if (!ContainsContent(content))
        return !out.isEmpty();
    // Without expand, a node that was never opened has no children, and the content below it stays
    // unfound even though ContainsContent said yes.
    if (expand && !HasChildren())
        Populate();
    // Population may replace children: walk a copy.
    const QList<TGuiBrowserNode*> children = GetChildren();
    for (TGuiBrowserNode* child : children)
        if (auto* node = dynamic_cast<TGuiHierTreeNode*>(child))
            node->FindNodesForContent(content, out, expand);
    return !out.isEmpty();
}

namespace {

// Starts at the parent, so a node that is itself of the wanted kind is not its own ancestor.
template <class Kind> TGuiHierTreeNode* NearestAbove(const TGuiBrowserNode* node) {
    for (TGuiBrowserNode* at = node->GetParent(); at != nullptr; at = at->GetParent())
        if (auto* found = dynamic_cast<Kind*>(at))
            return found;
    return nullptr;
}

} // namespace

TGuiHierTreeNode* TGuiHierTreeNode::FindScopeNode() const {
    // Instance and view are tested at the same step, so the closer one wins: for a net below an
    // instance below a view, the instance is returned. The static cast is valid because both kinds
    // derive from TGuiHierTreeNode.
    for (TGuiBrowserNode* at = GetParent(); at != nullptr; at = at->GetParent())
        if (dynamic_cast<TGuiHierTreeInstNode*>(at) != nullptr ||
            dynamic_cast<TGuiHierTreeViewNode*>(at) != nullptr)
            return static_cast<TGuiHierTreeNode*>(at);
    return nullptr;
}

TGuiHierTreeNode* TGuiHierTreeNode::FindInstNodeAncestor() const {
    return NearestAbove<TGuiHierTreeInstNode>(this);
}

TGuiHierTreeNode* TGuiHierTreeNode::FindViewNodeAncestor() const {
    return NearestAbove<TGuiHierTreeViewNode>(this);
}

bool TGuiHierTreeNode::ContainsNode(const TGuiBrowserNode* node) const {
    auto* other = dynamic_cast<const TGuiHierTreeNode*>(node);
    // Asks the other node through the virtual GetContent, so a folder answers with what it stands
    // for and not with its folder content.
    return other != nullptr && ContainsContent(other->GetContent());
}

bool TGuiHierTreeNode::IsContainedInNode(const TGuiBrowserNode* node) const {
    auto* other = dynamic_cast<const TGuiHierTreeNode*>(node);
    return other != nullptr && IsContainedIn(other->GetContent());
}

TGuiBrowserNode* TGuiHierTreeNode::CreateChild(const QString& name, TGuiTreeItemDef* definition) {
    // The name serves only as a condition; the child is made for this node's own content and takes
    // its name from that.
    if (name.isEmpty() || GetItemKey().isEmpty() || definition == nullptr)
        return nullptr;
    TGuiHierTreeNode* node = CreateNodeFor(GetContent());
    if (node == nullptr)
        return nullptr;
    // Set after creation, so the given definition replaces the one Made looked up.
    node->SetItemDef(definition);
    AddChild(node, true);
    return node;
}

bool TGuiHierTreeNode::SetOpen(bool open, TGuiBrowserCtrl*) {
    QString openState, displayState;
    // Reads both states to write the display state back unchanged; only the open state is meant to
    // change.
    GetStates(openState, displayState);
    SetStates(open ? kOpen : kClose, displayState);
    // The check for children keeps a reopened node from being filled twice, since view and
    // instance nodes add to what is there without clearing it. Closing, or opening a filled node,
    // returns true; otherwise the result is that of Populate.
    return open && !HasChildren() ? Populate() : true;
}

bool TGuiHierTreeNode::OnDoubleClick(const QPoint&, TGuiBrowserCtrl*) {
    TDalContentBase* context = GetContextContent();
    if (context == nullptr)
        return true;
    // A missing context or manager opens nothing, yet the click still returns true.
    if (TDalManager* manager = GetDalManager())
        manager->CreateTool(context, QStringLiteral("Schematic Viewer"), false, true, 0, 0);
    return true;
}

bool TGuiHierTreeNode::IsExpandable(const TGuiBrowserCtrl*) const {
    // Children are made on opening, so a node cannot tell beforehand that it has none; answering
    // by the present children would keep a fresh node from ever being opened.
    return true;
}

bool TGuiHierTreeNode::CanMoveTo(const TGuiBrowserNode*) const {
    return false;
}

bool TGuiHierTreeNode::CanCopyTo(const TGuiBrowserNode*) const {
    return false;
}

bool TGuiHierTreeNode::CanAcceptDrop(const TGuiBrowserNode*) const {
    return false;
}

bool TGuiHierTreeNode::FillContextMenu(QMenu& menu) const {
    return m_content != nullptr && content_menu::BuildContentMenu(*m_content, menu, true);
}

bool TGuiHierTreeNode::Populate() {
    // Folders come first so that they stand above the instances, and because AdoptInstances may
    // remove the "Cells" folder made here. A class that makes folders must therefore not clear its
    // children in CreateChildren.
    CreateFolders(GetContent(), IsLeaf());
    const bool made = CreateChildren();
    // Sent even when CreateChildren returns false, as folders may have been added by then.
    NotifyChildrenInserted();
    return made;
}

bool TGuiHierTreeNode::CreateChildren() {
    return false;
}

TDalContentBase* TGuiHierTreeNode::GetContent() const {
    return m_content;
}

QString TGuiHierTreeNode::GetDottedPath() const {
    // Drops the first component and keeps the dot before the second: ".set.lib.cell.view" becomes
    // "set.lib.cell.view", where the next dot is at 3, and so ".lib.cell.view". A path without a
    // further dot is returned as its bare name.
    QString text = GetPath(QStringLiteral("."));
    const qsizetype first = text.indexOf(QLatin1Char('.'));
    if (first < 0)
        return text;
    text = text.mid(first + 1);
    const qsizetype next = text.indexOf(QLatin1Char('.'));
    return next > 0 ? text.mid(next) : text;
}

TDalContentBase* TGuiHierTreeNode::GetContextContent() const {
    return m_content != nullptr ? m_content->GetContextObject() : nullptr;
}

bool TGuiHierTreeNode::IsNodeFor(const TDalContentBase* content) const {
    if (content == nullptr || m_content == nullptr)
        return false;
    // A port node also stands for the pin of the same name on the instance above it. The name
    // alone is not enough, as each instance of a cell has such a pin: for pin A of I1, a port node
    // A below I2 fails the owner comparison.
    if (m_content->IsPort() && content->IsPin()) {
        if (m_content->GetName() != content->GetName())
            return false;
        const TGuiHierTreeNode* inst = FindInstNodeAncestor();
        const TDalContentBase* owner = content->GetOwner();
        return inst != nullptr && owner != nullptr && owner->Compare(inst->GetContent(), false) == 0;
    }
    return content->Compare(m_content, false) == 0;
}

bool TGuiHierTreeNode::Rename(TDalContentBase* content, const QString& oldName) {
    if (content == nullptr)
        return false;
    // Both the old name and the content must match, so another object that merely had the same
    // name keeps its label. The name comparison ignores case.
    if (GetName().compare(oldName, Qt::CaseInsensitive) == 0 && m_content != nullptr &&
        content->Compare(m_content, false) == 0) {
        SetName(content->GetName());
        SetContent(content);
        return true;
    }
    for (TGuiBrowserNode* child : GetChildren())
        if (auto* node = dynamic_cast<TGuiHierTreeNode*>(child))
            node->Rename(content, oldName);
    // The result speaks for this node alone: it is false once the children were asked, whatever
    // they did.
    return false;
}

void TGuiHierTreeNode::BeginFilter(const TDalContentBase*, int& cookie) {
    cookie = 0;
}

void TGuiHierTreeNode::EndFilter(int) {}

bool TGuiHierTreeNode::AcceptContent(const TDalContentBase*, int) {
    return true;
}

bool TGuiHierTreeNode::ContainsContent(const TDalContentBase* content) const {
    // The two containment tests are one relation with the arguments swapped; an override of one
    // usually needs the matching override of the other.
    return IsInHierarchyOf(m_content, content);
}

bool TGuiHierTreeNode::IsContainedIn(const TDalContentBase* content) const {
    return IsInHierarchyOf(content, m_content);
}

bool TGuiHierTreeNode::AdoptInstances(TDalContentBase* content, bool leafOnly) {
    const TDalContentView* view = AsView(content);
    if (view == nullptr)
        return false;
    TDalContentArray<TDalContentInstance> instances;
    // Listed under the scope instance, so the same view shown below two instances yields the
    // contents of each.
    view->GetInstancesByLeaf(instances, AsInstance(GetScopeInstance()), leafOnly);
    for (TDalContentInstance* instance : instances)
        if (AcceptContent(instance, 0))
            Adopt(CreateInstNode(instance));
    if (!view->HasLeafInstance())
        RemoveChildNamed(QStringLiteral("Cells"));
    return true;
}

TGuiHierTreeNode* TGuiHierTreeNode::CreateNodeFor(TDalContentBase* content) {
    return CreateHierTreeNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreateFolderNode(TDalContentBase*) {
    return nullptr;
}

TGuiHierTreeNode* TGuiHierTreeNode::CreatePinBusNode(TDalContentBase* content) {
    return CreateHierTreePinBusNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreateNetBusNode(TDalContentBase* content) {
    return CreateHierTreeNetBusNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreatePortBusNode(TDalContentBase* content) {
    return CreateHierTreePortBusNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreatePinNode(TDalContentBase* content) {
    return CreateHierTreePinNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreateNetNode(TDalContentBase* content) {
    return CreateHierTreeNetNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreatePortNode(TDalContentBase* content) {
    return CreateHierTreePortNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreateInstNode(TDalContentBase* content) {
    return CreateHierTreeInstNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreateViewNode(TDalContentBase* content) {
    return CreateHierTreeViewNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreateCellNode(TDalContentBase* content) {
    return CreateHierTreeCellNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreateLibraryNode(TDalContentBase* content) {
    return CreateHierTreeLibraryNode(content, this);
}

TGuiHierTreeNode* TGuiHierTreeNode::CreateLibsetNode(TDalContentBase* content) {
    return CreateHierTreeLibsetNode(content, this);
}

TDalContentBase* TGuiHierTreeNode::GetScopeInstance() const {
    return nullptr;
}

bool TGuiHierTreeNode::CreateFolders(TDalContentBase*, bool) {
    return false;
}

bool TGuiHierTreeNode::IsLeaf() const {
    return false;
}

bool TGuiHierTreeNode::Adopt(TGuiHierTreeNode* child) {
    // Null is refused here, so the result of a Create operation can be passed in unchecked.
    return child != nullptr && AddChild(child, false);
}

namespace {

template <class Node, class... Extra>
TGuiHierTreeNode* Made(TDalContentBase* content, TGuiBrowserNode* parent, Extra... extra) {
    if (content == nullptr)
        return nullptr;
    auto* node = new Node(content, parent, extra...);
    // The lookup needs the finished object: GetItemKey is virtual, and a call from a base
    // constructor would not reach the derived key.
    node->RefreshItemDef();
    return node;
}

} // namespace

TGuiHierTreeNode* CreateHierTreeLibsetNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    return Made<TGuiHierTreeLibsetNode>(content, parent);
}

TGuiHierTreeNode* CreateHierTreeLibraryNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    return Made<TGuiHierTreeLibraryNode>(content, parent);
}

TGuiHierTreeNode* CreateHierTreeCellNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    return Made<TGuiHierTreeCellNode>(content, parent);
}

TGuiHierTreeNode* CreateHierTreeViewNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    return Made<TGuiHierTreeViewNode>(content, parent);
}

TGuiHierTreeNode* CreateHierTreeInstNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    return Made<TGuiHierTreeInstNode>(content, parent);
}

TGuiHierTreeNode* CreateHierTreeNetNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    // Buses are sent on here as well, so callers that hold a net of unknown form need not test it;
    // pins and ports do likewise.
    if (content != nullptr && content->IsBus())
        return CreateHierTreeNetBusNode(content, parent);
    return Made<TGuiHierTreeNetNode>(content, parent);
}

TGuiHierTreeNode* CreateHierTreePinNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    if (content != nullptr && content->IsBus())
        return CreateHierTreePinBusNode(content, parent);
    return Made<TGuiHierTreePinNode>(content, parent);
}

TGuiHierTreeNode* CreateHierTreePortNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    if (content != nullptr && content->IsBus())
        return CreateHierTreePortBusNode(content, parent);
    return Made<TGuiHierTreePortNode>(content, parent);
}

TGuiHierTreeNode* CreateHierTreeNetBusNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    return Made<TGuiHierTreeNetBusNode>(content, parent);
}

TGuiHierTreeNode* CreateHierTreePinBusNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    return Made<TGuiHierTreePinBusNode>(content, parent);
}

TGuiHierTreeNode* CreateHierTreePortBusNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    return Made<TGuiHierTreePortBusNode>(content, parent, -1);
}

TGuiHierTreeNode* CreateHierTreeNode(TDalContentBase* content, TGuiBrowserNode* parent) {
    // The kind is settled first and the bus question asked within it, since nets, ports and pins
    // each have their own bus node. A content of no listed kind gives null, which Adopt turns into
    // a refusal.
    if (content == nullptr)
        return nullptr;
    if (content->IsLibset())
        return CreateHierTreeLibsetNode(content, parent);
    if (content->IsLibrary())
        return CreateHierTreeLibraryNode(content, parent);
    if (content->IsCell())
        return CreateHierTreeCellNode(content, parent);
    if (content->IsView())
        return CreateHierTreeViewNode(content, parent);
    if (content->IsInstance())
        return CreateHierTreeInstNode(content, parent);
    if (content->IsNet())
        return content->IsBus() ? CreateHierTreeNetBusNode(content, parent)
                                : CreateHierTreeNetNode(content, parent);
    if (content->IsPort())
        return content->IsBus() ? CreateHierTreePortBusNode(content, parent)
                                : CreateHierTreePortNode(content, parent);
    if (content->IsPin())
        return content->IsBus() ? CreateHierTreePinBusNode(content, parent)
                                : CreateHierTreePinNode(content, parent);
    return nullptr;
}
