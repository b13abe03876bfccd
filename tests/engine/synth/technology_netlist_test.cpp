// Technology netlists in and out. Those that Yosys' own flows write read back
// into the engine: every shipped library declares the ports and parameters
// of Yosys' cells, so a netlist that sets them reads, and is reported on
// (each case maps the demo's FIFO with Yosys alone: some seconds a family).
// The flow's netlist of a clean design is written without warnings.

#include "synth_fixture.h"

namespace engine_test {

struct YosysFlowCase {
    const char* library;
    const char* script; // Yosys' own mapping, as a designer would run it
};

std::ostream& operator<<(std::ostream& out, const YosysFlowCase& c) {
    return out << c.library;
}

class TechnologyNetlistTest : public SynthFixture, public ::testing::WithParamInterface<YosysFlowCase> {};

TEST_P(TechnologyNetlistTest, YosysOwnNetlistReadsBackAndReports) {
    const YosysFlowCase& family = GetParam();
    const std::string netlist = work_dir_ + "/fifo_" + family.library + ".v";
    ASSERT_TRUE(RunProgram("yosys", {"-q", "-p",
                                     "read_verilog " + DemoPath("fifo.v") + "; " + family.script +
                                         "; write_verilog -noattr " + netlist}));
    ASSERT_EQ(Eval(std::string("load_library ") + family.library), TCL_OK) << Result();
    ASSERT_EQ(Eval(std::string("read -format Verilog -technology ") + family.library + " {" + netlist + "}"),
              TCL_OK)
        << Result();
    void* view = View("work", "fifo", "rtl");
    if (!view)
        view = View("work", "fifo", "netlist");
    ASSERT_NE(view, nullptr);
    EXPECT_GT(hier_view_num_of_insts(view), 0);
    ClearTranscript();
    EXPECT_EQ(Eval("report_area"), TCL_OK) << Result();
    EXPECT_TRUE(TranscriptHas("Total area")) << Result();
}

class FlowNetlistTest : public SynthFixture {};

TEST_F(FlowNetlistTest, FlowWritesTheDemoAsEdifWithoutWarnings) {
    ReadDemo();
    ASSERT_EQ(Eval("optimize .work.demo_top.rtl -target ice40"), TCL_OK) << Result();
    ClearTranscript();
    ASSERT_EQ(Eval("auto_write -format EDIF {" + work_dir_ + "/demo_top.edf}"), TCL_OK) << Result();
    for (const std::string& line : Transcript())
        EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, TechnologyNetlistTest,
    ::testing::Values(YosysFlowCase{"ice40", "synth_ice40 -top fifo"},
                      YosysFlowCase{"ecp5", "synth_ecp5 -top fifo"},
                      YosysFlowCase{"machxo2", "synth_machxo2 -top fifo"},
                      YosysFlowCase{"xc7", "synth_xilinx -family xc7 -top fifo -flatten"},
                      YosysFlowCase{"coolrunner2", "synth_coolrunner2 -top fifo -run :fine; memory_map; "
                                                   "opt -full; synth_coolrunner2 -run fine:"},
                      YosysFlowCase{"gowin", "synth_gowin -top fifo"},
                      YosysFlowCase{"cycloneive", "synth_intel -family cycloneive -top fifo -iopads"},
                      YosysFlowCase{"cyclone10lp", "synth_intel -family cyclone10lp -top fifo -iopads"}),
    [](const ::testing::TestParamInfo<YosysFlowCase>& info) { return std::string(info.param.library); });

} // namespace engine_test
