#pragma once

// A structural VHDL netlist from the JSON Yosys writes: an entity and an
// architecture per module (modules below the ones that use them first), a
// component instance per cell of a technology library or module, and
// concurrent statements and processes for the gates and flip-flops of Yosys'
// own gate library. Ports of output mode are driven from internal signals,
// so the netlist never reads an output port (VHDL-87 and -93 forbid it).

#include <string>

namespace zorovure::netlist {

struct VhdlWriterOptions {
    std::string bitType = "std_logic";           // vhdl_write_bit
    std::string vectorType = "std_logic_vector"; // vhdl_write_bit_vector
    bool vhdl87 = false;                         // vhdl_write_87
    bool arrays = true;                          // vhdl_write_arrays: buses as vectors
};

// False with "Error: ..." when the netlist holds a cell the writer cannot
// express (word-level cells of an unmapped design, for instance).
bool WriteVhdlNetlist(const std::string& json, const VhdlWriterOptions& options, std::string& vhdl,
                      std::string& error);

} // namespace zorovure::netlist
