#pragma once

#include <QList>
#include <QString>

class TDalContentBase;
class TGuiBrowserNode;

// The keys under which the constraint tables file an object: the dotted
// name of the view that defines it without its library set, and for a port,
// pin or net its name, as ".work.top.rtl.clk". Empty when none can be formed.

// A port, pin or net node of a constraint tree: below an instance (a bus
// between them passed over) the key of the instance's view, so every
// instance of a view shares the records of its objects.
QString CnsPortKey(const TGuiBrowserNode* node, const TDalContentBase* design);
// The view an instance or view defines (".work.fifo.rtl"): an instance and
// its view share the key.
QString CnsModuleKey(const TDalContentBase* content);

// The design content a constraint tree node shows (a bus node its bus); NULL for none.
TDalContentBase* CnsNodeContent(const TGuiBrowserNode* node);
// The member nodes of a bus node, made when it was never opened.
const QList<TGuiBrowserNode*>& CnsBusMembers(TGuiBrowserNode* bus);
// The nodes whose content is of the kind (a port, a net, ...), a bus node by
// its members: the nodes a selection's records belong to.
QList<TGuiBrowserNode*> CnsObjectNodes(const QList<TGuiBrowserNode*>& nodes,
                                       bool (TDalContentBase::*isKind)() const);
