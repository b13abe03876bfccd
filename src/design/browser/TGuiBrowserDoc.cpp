/*
 * Keeps a tree of hierarchy nodes for the browsed content, together with the selected contents and
 * the node of the current design. Opening a path finds the browser tool for it and hands that
 * tool's content to SetRoot, which builds the tree. Later changes either go node by node through
 * AddNodes and RemoveNodes, or make children again through RefreshNodes. The current node is
 * borrowed from the tree, so it has to be forgotten before the node it points to is deleted.
 */
#include "design/browser/TGuiBrowserDoc.h"

#include "app/docview/TView.h"
#include "app/gui_util/Beep.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TDalToolPath.h"
#include "design/browser/BrowserCommandIds.h"
#include "design/browser/TGuiBrowserTool.h"
#include "design/browser/TGuiHierTreeNode.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"

const QString TGuiBrowserDoc::kAllLibrariesTitle = QStringLiteral("Design Browser : All Libraries");

TGuiBrowserDoc::TGuiBrowserDoc() {
    using namespace browser_cmd;
    OnCommandId(kTraceToHdl, [this] { CrossProbe("HDL Text", DalMsgShowHdlSource); });
    OnCommandId(kTraceToCorbel, [this] { CrossProbe("Corbel Interface", DalMsgCrossProbeCorbel); });
    OnCommandId(kTraceToExternal,
                [this] { CrossProbe("CrossProbe Interface", DalMsgCrossProbeObjectsQuillet); });
}

TGuiBrowserDoc::~TGuiBrowserDoc() {
    // The tree owns the current node, so the borrowed pointer goes before the tree does.
    m_current = nullptr;
    m_root.reset();
    m_selection.RemoveAll();
}

bool TGuiBrowserDoc::OnOpenDocument(const QString& path) {
    TDalManager* manager = GetDalManager();
    auto* tool = manager != nullptr ? dynamic_cast<TGuiBrowserTool*>(manager->FindTool(
                                          TDalToolPath(TGuiBrowserTool::kName, path).GetPathString()))
                                    : nullptr;
    // A missing manager, a path without a browser tool and a content that gets no node all fail
    // the open.
    if (tool == nullptr || !SetRoot(tool->GetContent()))
        return false;
    SetModifiedFlag(false);
    return true;
}

void TGuiBrowserDoc::SetPathName(const QString& path, bool addToRecentList) {
    TGuiDocument::SetPathName(path, addToRecentList);
    UpdateTitle();
}

void TGuiBrowserDoc::UpdateTitle() {
    const TDalContentBase* content = m_root ? m_root->GetOwnContent() : nullptr;
    if (content == nullptr)
        return;
    SetTitle(content->IsLibset() ? kAllLibrariesTitle
                                 : QStringLiteral("Design Browser : ") + content->GetPath(false));
}

bool TGuiBrowserDoc::SetRoot(TDalContentBase* content) {
    // The new node is made before anything is dropped, so a content that gets no node leaves the
    // old tree, current node and title in place.
    TGuiHierTreeNode* node = CreateHierTreeNode(content, nullptr);
    if (node == nullptr)
        return false;
    m_current = nullptr;
    m_root.reset(node);
    m_root->SetOwnerDocument(this);
    m_root->Populate();
    m_showRoot = !content->IsLibset();
    UpdateTitle();
    return true;
}

int TGuiBrowserDoc::SelectObject(TDalContentBase* content, bool clearFirst, int) {
    if (clearFirst)
        m_selection.RemoveAll();
    m_selection.Add(content);
    // An appending call stays silent, so that SelectObjects can add a whole batch and send one
    // hint for it.
    if (clearFirst)
        UpdateAllViews(nullptr, kHintSelect);
    return 0;
}

int TGuiBrowserDoc::SelectObjects(const TDalContentArray<>& objects, int add, int) {
    if (add == 0)
        m_selection.RemoveAll();
    for (TDalContentBase* content : objects)
        SelectObject(content, false, 0);
    UpdateAllViews(nullptr, kHintSelect);
    return 0;
}

bool TGuiBrowserDoc::SetObjects(const TDalContentArray<>& objects, bool notifyTool) {
    // An empty list is refused and the old selection stays. Unlike SelectObjects, this path sends
    // the views no hint; it can pass the selection on through the tool instead.
    if (objects.IsEmpty())
        return false;
    m_selection.RemoveAll();
    m_selection.Append(objects);
    if (notifyTool && GetTool() != nullptr)
        GetTool()->SendSelection(m_selection);
    return true;
}

bool TGuiBrowserDoc::SetObject(TDalContentBase* content, bool notifyTool) {
    TDalContentArray<> objects;
    objects.Add(content);
    return SetObjects(objects, notifyTool);
}

void TGuiBrowserDoc::GetSelection(TDalContentArray<>& out) const {
    out.Append(m_selection);
}

bool TGuiBrowserDoc::Skipped() const {
    const THVRMainWin* main = GetMainWin();
    return !m_root || (main != nullptr && main->GetBusyCount() > 0);
}

bool TGuiBrowserDoc::OnContentChanged(TDalContentBase*) {
    RebuildTree();
    return true;
}

void TGuiBrowserDoc::RebuildTree() {
    if (m_root)
        RefreshNodes(m_root->GetOwnContent());
}

void TGuiBrowserDoc::RefreshNodes(TDalContentBase* content) {
    if (Skipped())
        return;
    QList<TGuiHierTreeNode*> nodes;
    if (content != nullptr)
        m_root->FindNodesForContent(content, nodes, false);
    for (TGuiHierTreeNode* node : nodes) {
        // Contains is also true for the node itself, so the current design is forgotten whether it
        // is the refreshed node or lies below it. Otherwise the pointer could outlive a child
        // deleted in the next step.
        if (m_current != nullptr && node->Contains(m_current))
            m_current = nullptr;
        node->DeleteChildren();
        node->Populate();
    }
    m_selection.RemoveAll();
    UpdateAllViews(nullptr, kHintRefreshed);
}

void TGuiBrowserDoc::AddNodes(TDalContentBase* content) {
    QList<TGuiHierTreeNode*> existing;
    // A content that already has a node gets no second one; this test also ends the climb through
    // the owners below.
    if (!m_root || content == nullptr || m_root->FindNodesForContent(content, existing, false))
        return;
    TDalContentBase* owner = content->GetOwner();
    if (owner == nullptr)
        return;
    // The owner needs a node before the content can hang under it, so for anything but a view the
    // owner is added first, and its own owner before that.
    if (!content->IsView())
        AddNodes(owner);
    QList<TGuiHierTreeNode*> owners;
    m_root->FindNodesForContent(owner, owners, false);
    for (TGuiHierTreeNode* node : owners) {
        // An owner not yet opened lists the content when it is.
        if (!node->HasChildren())
            continue;
        if (TGuiHierTreeNode* child = CreateHierTreeNode(content, node))
            node->AddChild(child, true);
    }
}

void TGuiBrowserDoc::RemoveNodes(TDalContentBase* content) {
    QList<TGuiHierTreeNode*> nodes;
    if (!m_root || content == nullptr)
        return;
    m_root->FindNodesForContent(content, nodes, false);
    bool rootGone = false;
    for (TGuiHierTreeNode* node : nodes) {
        if (m_current != nullptr && node->Contains(m_current))
            m_current = nullptr;
        if (node == m_root.get()) {
            // The root has no parent to be taken from, and replacing it here would delete the tree
            // while the list may still hold its nodes. The replacement therefore waits for the end
            // of the loop.
            rootGone = true;
            continue;
        }
        node->GetParent()->RemoveChild(node, true);
        delete node;
    }
    if (rootGone && SetRoot(GetRootContent()))
        for (TView* view : GetViews())
            view->OnInitialUpdate();
    m_selection.RemoveAll();
}

void TGuiBrowserDoc::SetBoldDesign(TGuiHierTreeNode* node, bool bold) {
    // For a view, the node above it turns bold and opens too, before the view's own node. Clearing
    // the bold leaves both open.
    if (node->GetOwnContent() != nullptr && node->GetOwnContent()->IsView())
        if (auto* parent = dynamic_cast<TGuiHierTreeNode*>(node->GetParent())) {
            if (bold)
                parent->Expand(2, nullptr);
            parent->SetBold(bold);
        }
    if (bold)
        node->Expand(2, nullptr);
    node->SetBold(bold);
    UpdateAllViews(nullptr, kHintRedrawNode, node);
}

void TGuiBrowserDoc::MakeCurrentDesign(TDalContentBase* content) {
    QList<TGuiHierTreeNode*> nodes;
    if (!m_root || content == nullptr || !m_root->FindNodesForContent(content, nodes, true))
        return;
    // The old design loses its bold first. If old and new are two views under one parent, the
    // reverse order would leave that parent plain.
    if (m_current != nullptr)
        SetBoldDesign(m_current, false);
    m_current = nodes.front();
    SetBoldDesign(m_current, true);
}

void TGuiBrowserDoc::Rename(TDalContentBase*, const QString&) {
    // A renamed content keeps its old name and path until the store retires
    // it, and a rename without the old name says nothing of whom: the tree
    // is made again from fresh contents.
    if (TDalContentCache* cache = TDalContentCache::Current())
        cache->Retire();
    RebuildTree();
}

void TGuiBrowserDoc::CrossProbe(const char* factoryName, int kind) {
    TDalManager* manager = GetDalManager();
    TDalGuiTool* tool = GetTool();
    TDalFactory* factory =
        manager != nullptr ? manager->FindFactory(QString::fromLatin1(factoryName)) : nullptr;
    // Without the target factory, or a tool to name as the sender, the command ends silently; the
    // beep is kept for a nonzero answer.
    if (factory == nullptr || tool == nullptr)
        return;
    TDalMessage message(tool->GetName(), kind);
    message.SetObjects(m_selection);
    message.SetToFactories(true);
    if (factory->ReceiveMessage(message) != 0)
        Beep(kErrorBeep);
}
