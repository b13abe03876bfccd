#pragma once

#include <QString>

class TDalContentBase;
class TGuiBrowserNode;

// The key under which the constraint tables file a port or pin node of a
// constraint tree: the dotted name of the view that defines the object and
// its name, as ".work.top.rtl.clk". Empty when none can be formed.
QString CnsPortKey(const TGuiBrowserNode* node, const TDalContentBase* design);
