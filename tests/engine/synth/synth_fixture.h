#pragma once

// Synthesis tests: the demonstration design read through the engine, mapped
// designs counted by technology cell, and Yosys run directly for comparison.

#include "../db/db_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace engine_test {

class SynthFixture : public DbFixture {
protected:
    static std::string DemoPath(const std::string& name);
    // Reads the demonstration design (VHDL entities, then the Verilog top).
    void ReadDemo();
    // Instances of a view by the name of their defining cell; constants
    // (GND/VCC of the engine's primitives) left out.
    static std::map<std::string, int> CellCounts(void* view);
    // Runs Yosys directly on the engine's RTL stage with the script, and
    // the cell counts `stat` gives for module `top`.
    static std::map<std::string, int> YosysCellCounts(const std::string& script, const std::string& top);
    // Runs a program and answers whether it ended with status 0; its output
    // lines in `output` when given.
    static bool RunProgram(const std::string& program, const std::vector<std::string>& args,
                           std::vector<std::string>* output = nullptr);
};

} // namespace engine_test
