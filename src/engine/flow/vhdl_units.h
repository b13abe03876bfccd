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
    std::string verilogPath{};               // where its Verilog is written
    std::string top{};                       // set: the top entity
    bool written = false;                    // set once its Verilog is written
};

// Writes each unit's Verilog, the units synthesised at the same time (and,
// beside each, the raw netlist that gives a case without a default its
// default, used where the Verilog has such a case). The answer is the run
// of the first unit that failed, after which nothing more is written and
// the transcript shows nothing of the later units; else an ok run.
ToolRun SynthesiseVhdl(std::vector<VhdlSynthesis>& units);

} // namespace zorovure::flow
