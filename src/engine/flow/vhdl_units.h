#pragma once

// VHDL through GHDL: analysis into a library folder of the scratch area, the
// units of a library, and synthesis of a unit to Verilog for Yosys.

#include "engine/flow/tools.h"

#include <string>
#include <vector>

namespace zorovure::flow {

struct VhdlUnit {
    std::string kind; // entity, architecture, configuration, package, ...
    std::string name;
    std::string of; // the entity of an architecture or configuration
};

ToolRun AnalyseVhdl(const std::string& library, const std::vector<std::string>& files);
// Listed by GHDL once after each analysis of the library.
std::vector<VhdlUnit> VhdlUnits(const std::string& library);
// Drops the listings (the libraries were removed).
void ForgetVhdlUnits();

struct VhdlSynthesis {
    std::string library, unit, architecture; // unit empty: GHDL finds the top
    std::vector<std::string> generics;       // NAME=VALUE
};

// Writes the unit's Verilog to `verilogPath`; `top` receives the top entity.
ToolRun SynthesiseVhdl(const VhdlSynthesis& what, const std::string& verilogPath, std::string& top);

} // namespace zorovure::flow
