#pragma once

class QWidget;
class TGuiBrowserCtrl;
class TGuiBrowserNode;

// The design tree of a constraint page: the browser's tree control with its
// root node shown as the top item, several nodes selectable at once, and
// selection and expansion notices to the page.
TGuiBrowserCtrl* CreateCnsTreeControl(QWidget* parent);
// Shows the root (which the control does not own) opened one level; NULL
// empties the tree.
bool ShowCnsTree(TGuiBrowserCtrl& control, TGuiBrowserNode* root);
