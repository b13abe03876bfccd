#pragma once

#include <QList>
#include <QString>

class TDalContentBase;
class TGuiBrowserNode;

// The key under which the constraint tables file a port or pin node of a
// constraint tree: the dotted name of the view that defines the object and
// its name, as ".work.top.rtl.clk". Empty when none can be formed.
QString CnsPortKey(const TGuiBrowserNode* node, const TDalContentBase* design);

// The design content a constraint tree node shows (a bus node its bus); NULL for none.
TDalContentBase* CnsNodeContent(const TGuiBrowserNode* node);
// The member nodes of a bus node, made when it was never opened.
const QList<TGuiBrowserNode*>& CnsBusMembers(TGuiBrowserNode* bus);
