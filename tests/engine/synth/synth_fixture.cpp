/*
 * Reads the demonstration design through the engine and counts mapped cells in two independent
 * ways, so that a test can compare the results. One count walks the instances of an engine view;
 * the other runs a separate Yosys on the RTL file named by the engine's flow state and parses its
 * stat report. A design must therefore have been read before the second count.
 */
#include "synth_fixture.h"

#include "engine/flow/flow_state.h"
#include "engine/runner/tool_runner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine_test {

std::string SynthFixture::DemoPath(const std::string& name) {
    return std::string(HALVARO_INSTALL_ROOT) + "/demo/" + name;
}

void SynthFixture::ReadDemo() {
    ASSERT_EQ(Eval("read -format VHDL -dont_elaborate {" + DemoPath("traffic.vhd") + " " +
                   DemoPath("blink.vhd") + "}"),
              TCL_OK)
        << Result();
    ASSERT_EQ(Eval("read -format Verilog -design demo_top {" + DemoPath("fifo.v") + " " +
                   DemoPath("demo_top.v") + "}"),
              TCL_OK)
        << Result();
}

std::map<std::string, int> SynthFixture::CellCounts(void* view) {
    std::map<std::string, int> counts;
    for (void* inst : Children(view, 3, 4)) {
        void* definition = hier_inst_get_defining_view(inst);
        const std::string library =
            hier_library_get_name(hier_cell_get_owner(hier_view_get_owner(definition)));
        const int fcn = hier_view_get_fcn(definition);
        // Both conditions are needed: a cell of another library with code 0 or 1 is still counted.
        if (library == "PRIMITIVES" && (fcn == 0 || fcn == 1))
            continue;
        ++counts[hier_cell_get_name(hier_view_get_owner(definition))];
    }
    return counts;
}

bool SynthFixture::RunProgram(const std::string& program, const std::vector<std::string>& args,
                              std::vector<std::string>* output) {
    const auto keep = [&](std::string_view line) {
        if (output)
            output->emplace_back(line);
    };
    // A program that is not found gives false and leaves the output untouched, as opposed to one
    // that ran and failed, whose lines are kept.
    const auto path = zorovure::runner::FindProgram(program, nullptr);
    if (!path)
        return false;
    const auto result = zorovure::runner::RunTool(*path, args, keep, keep);
    return result.started && result.exitCode == 0;
}

std::map<std::string, int> SynthFixture::YosysCellCounts(const std::string& script, const std::string& top) {
    const std::string stat = std::filesystem::current_path().string() + "/direct_stat.txt";
    const std::string rtl = zorovure::flow::FlowState::Get().rtl.carrier;
    std::vector<std::string> output;
    EXPECT_TRUE(RunProgram(
        "yosys", {"-q", "-p", "read_rtlil " + rtl + "; " + script + "; tee -q -o " + stat + " stat"},
        &output))
        << (output.empty() ? "" : output.back());
    // "=== top ===" ... "Number of cells:" then one "<type> <count>" line each.
    std::map<std::string, int> counts;
    std::ifstream in(stat);
    std::string line;
    bool inTop = false, inCells = false;
    while (std::getline(in, line)) {
        if (line.rfind("=== ", 0) == 0) {
            // Sections of other modules are skipped, so their cells do not mix with those of top.
            inTop = line == "=== " + top + " ===";
            inCells = false;
            continue;
        }
        if (inTop && line.find("Number of cells:") != std::string::npos) {
            inCells = true;
            continue;
        }
        // A line such as "SB_DFF 8" sets counts["SB_DFF"] to 8. The first line that is not a word
        // and a number ends the table.
        std::istringstream words(line);
        std::string type;
        int count = 0;
        if (inCells && (words >> type >> count))
            counts[type] = count;
        else if (inCells)
            inCells = false;
    }
    return counts;
}

} // namespace engine_test
