#include "constraints/tree/TCnsTreeControl.h"

#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserNode.h"
#include "design/browser/TGuiHierTreeNode.h"

TGuiBrowserCtrl* CreateCnsTreeControl(QWidget* parent) {
    // The control keeps its own selection: Ctrl adds, Shift ranges among siblings.
    return new TGuiBrowserCtrl(true,
                               TGuiBrowserCtrl::kSelectionNotice | TGuiBrowserCtrl::kMultipleSelection |
                                   TGuiBrowserCtrl::kExpandNotice,
                               parent);
}

bool ShowCnsTree(TGuiBrowserCtrl& control, TGuiBrowserNode* root) {
    if (!control.ResetTree(root))
        return false;
    return root == nullptr || root->Expand(kExpand, &control);
}

TDalContentBase* CnsNodeContent(const TGuiBrowserNode* node) {
    const auto* hier = dynamic_cast<const TGuiHierTreeNode*>(node);
    return hier != nullptr ? hier->GetOwnContent() : nullptr;
}

const QList<TGuiBrowserNode*>& CnsBusMembers(TGuiBrowserNode* bus) {
    if (!bus->HasChildren())
        if (auto* hier = dynamic_cast<TGuiHierTreeNode*>(bus))
            hier->Populate();
    return bus->GetChildren();
}
