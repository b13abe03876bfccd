#pragma once

// What a Yosys internal cell type stands for in the database: its function
// code, its operator code, the name of its primitive cell and the names its
// ports get (sequential cells use in/out/clk/set/reset/ce).

#include <string>
#include <string_view>

namespace zorovure::netlist {

struct PrimitiveKind {
    int fcn = 21;         // box
    int op = 34;          // no operator
    std::string baseName; // cell name before the width signature
};

// singleBit: every connection of the cell is one bit wide.
PrimitiveKind ClassifyCellType(std::string_view type, bool singleBit);

// Port name in the database for a port of a cell of that function code.
std::string PrimitivePortName(int fcn, std::string_view port);

} // namespace zorovure::netlist
