#pragma once

// GHDL 2.0 writes the multiplexer of a VHDL case statement as a Verilog case
// over one-hot choices ("always @*" / "case (sel)" / ... / "endcase") but
// leaves out its default input: Yosys then reads a latch where the VHDL says
// "when others" (or names a choice no state reaches), and the logic of the
// others-branch is lost. GHDL's raw netlist of the same unit still holds the
// defaults; they are put back as "default:" items on the line of the last
// choice, so the Verilog keeps its line numbers (and the VHDL source map).

#include <string>
#include <vector>

namespace zorovure::flow {

// True when the Verilog has a case of that form without a default.
bool HasCaseWithoutDefault(const std::vector<std::string>& verilog);

// Adds the defaults that `raw` (GHDL's --out=raw text of the same unit)
// gives; a case whose default is not found stays as it is.
void AddCaseDefaults(std::vector<std::string>& verilog, const std::vector<std::string>& raw);

} // namespace zorovure::flow
