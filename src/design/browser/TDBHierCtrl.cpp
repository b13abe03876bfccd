/*
 * Shows the engine's library set as a tree and rebuilds it when told of a design change. The
 * control attaches itself to the browser tool on construction, receives changes in OnDesignMessage
 * and detaches on destruction. The control owns the nodes while the base class holds plain
 * pointers to them, so the tree must be emptied before the nodes are freed.
 */
#include "design/browser/TDBHierCtrl.h"

#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/browser/TDBCtrlTool.h"
#include "design/browser/TGuiTreeItemDefTable.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentView.h"

TDBHierCtrl::TDBHierCtrl(bool wholeSet, bool showRoot, QWidget* parent)
    : TGuiBrowserCtrl(showRoot, kDefaultStyle, parent), m_wholeSet(wholeSet) {
    SendToTool(DalMsgAttachWindow, false);
}

TDBHierCtrl::~TDBHierCtrl() {
    // Runs before the nodes go, because the base destructor would otherwise detach from a freed
    // root.
    ResetTree(nullptr);
    m_root.reset();
    // Stays false when there was no root content to send through, and then there is nothing to
    // detach.
    if (m_attached)
        SendToTool(DalMsgDetachWindow, true);
}

void TDBHierCtrl::SendToTool(int kind, bool forced) {
    TDalContentBase* root = GetRootContent();
    if (root == nullptr)
        return;
    TDalMessage message(root->GetPath(false), kind);
    // The step through QWidget matters: the tool casts the number back to QWidget, whose address
    // may differ from that of the derived object.
    message.SetPayload(0, reinterpret_cast<std::intptr_t>(static_cast<QWidget*>(this)));
    message.SetForced(forced);
    message.SendTo(root->GetToolPath(TDBCtrlTool::kName));
    m_attached = true;
}

void TDBHierCtrl::OnDesignMessage(int kind, TDalContentBase*) {
    if (kind == DalMsgDesignChanged || kind == DalMsgObjectChanged || kind == DalMsgStructureEdited)
        Rebuild();
    else if (kind == DalMsgDesignChanging)
        SetStyleFlags(GetStyleFlags() & ~kSelectionNotice);
}

bool TDBHierCtrl::Rebuild() {
    // Selection notices are off while the old tree is torn down and on again before the new
    // selection is made.
    SetStyleFlags(GetStyleFlags() & ~kSelectionNotice);
    ResetTree(nullptr);
    m_root.reset();
    SetStyleFlags(GetStyleFlags() | kSelectionNotice);
    TDalContentBase* root = GetRootContent();
    if (root == nullptr)
        return true;
    TDalContentBase* present = GetPresentDesignContent();
    m_root = std::make_unique<TDBLibsetNode>(root, nullptr);
    m_root->RefreshItemDef();
    m_root->Populate();
    // Without a present design the whole set is shown, whatever m_wholeSet says, and the first
    // library is selected.
    if (present == nullptr) {
        ResetTree(m_root.get());
        m_root->Expand(kExpand, this);
        if (m_root->HasChildren())
            SelectNode(m_root->GetChild(0));
        return true;
    }
    ShowDesign(present);
    return true;
}

void TDBHierCtrl::ShowDesign(TDalContentBase* present) {
    TGuiBrowserNode* work = m_root->FindByName(QStringLiteral("work"));
    // With m_wholeSet false and a library "work", that library becomes the visible top row;
    // otherwise the set is the root and stays hidden, so its libraries are the top rows.
    const bool onlyWork = !m_wholeSet && work != nullptr;
    // Must precede ResetTree, which reads the flag while it inserts the rows.
    SetShowRoot(onlyWork);
    ResetTree(onlyWork ? work : m_root.get());
    m_root->ExpandPathText(present->GetPath(false), this);
    QList<TGuiHierTreeNode*> nodes;
    if (m_root->FindNodesForContent(present, nodes, false))
        SelectNode(nodes.front());
}

bool TDBHierCtrl::ShowPresentDesign() {
    if (!m_root)
        return true;
    if (TDalContentBase* present = GetPresentDesignContent()) {
        ShowDesign(present);
        return true;
    }
    ResetTree(m_root.get());
    if (m_root->HasChildren())
        SelectNode(m_root->GetChild(0));
    return true;
}

bool TDBHierCtrl::SelectContent(const TDalContentBase* content) {
    QList<TGuiHierTreeNode*> nodes;
    // The last argument is true here, so nodes are opened during the search; ShowDesign passes
    // false because it has expanded the path already.
    if (!m_root || !m_root->FindNodesForContent(content, nodes, true))
        return false;
    return SelectNode(nodes.front());
}
