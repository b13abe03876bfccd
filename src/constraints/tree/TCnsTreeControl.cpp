/*
 * Makes the tree control of the constraint pages and puts a root into it.
 */
#include "constraints/tree/TCnsTreeControl.h"

#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserNode.h"

TGuiBrowserCtrl* CreateCnsTreeControl(QWidget* parent) {
    // The control keeps its own selection: Ctrl adds, Shift ranges among siblings.
    return new TGuiBrowserCtrl(true,
                               TGuiBrowserCtrl::kSelectionNotice | TGuiBrowserCtrl::kMultipleSelection |
                                   TGuiBrowserCtrl::kExpandNotice,
                               parent);
}

// FALSE means the control refused the root or the root could not open; emptying with a null root
// succeeds without an expand.
bool ShowCnsTree(TGuiBrowserCtrl& control, TGuiBrowserNode* root) {
    if (!control.ResetTree(root))
        return false;
    return root == nullptr || root->Expand(kExpand, &control);
}
