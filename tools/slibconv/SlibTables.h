#pragma once

#include "slibconv/SlibLayer.h"
#include "slibconv/SlibObject.h"
#include "slibconv/StringTable.h"

#include <cstddef>

namespace slibconv {

// A stored symbol: its elements in text order and how many there are.
struct SymbolDef {
    SlibObject* elements = nullptr;
    std::size_t count = 0;
};

using SymbolTable = StringTable<SymbolDef>;
using LayerTable = StringTable<SlibLayer>;
using VariableTable = StringTable<double, VariableHash>;

} // namespace slibconv
