#pragma once

#include <QList>

class QWidget;
class TDalContentBase;
class TGuiBrowserCtrl;
class TGuiBrowserNode;

// The design tree of a constraint page: the browser's tree control with its
// root node shown as the top item, several nodes selectable at once, and
// selection and expansion notices to the page.
TGuiBrowserCtrl* CreateCnsTreeControl(QWidget* parent);
// Shows the root (which the control does not own) opened one level; NULL
// empties the tree.
bool ShowCnsTree(TGuiBrowserCtrl& control, TGuiBrowserNode* root);
// The design content a node of a constraint tree stands for, a bus node's
// its bus (the browser's folder kinds answer their parent's); NULL for none.
TDalContentBase* CnsNodeContent(const TGuiBrowserNode* node);
// The member nodes of a bus node, made when it was never opened.
const QList<TGuiBrowserNode*>& CnsBusMembers(TGuiBrowserNode* bus);
