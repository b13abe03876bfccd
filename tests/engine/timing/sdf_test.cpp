// write -format SDF: the estimated delays as an SDF file that names cells as
// the written netlist does, checked against a file written by hand and read
// back by Icarus Verilog's $sdf_annotate on the netlist the engine wrote.

#include "engine/runner/tool_runner.h"
#include "timing_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace engine_test {

namespace fs = std::filesystem;
using namespace zorovure::timing;

// These tests write the present design's delays with the engine's own command and compare the
// text, the instance names or the delays a simulator sees. SetUp fixes the naming style and the
// hierarchical form, on which the expected names depend; a test that needs another style sets it
// before calling WriteSdf.
class SdfTest : public TimingFixture {
protected:
    void SetUp() override {
        TimingFixture::SetUp();
        ASSERT_EQ(Eval("set sdf_names_style verilog; set sdf_write_flat_netlist FALSE"), TCL_OK);
    }

    static std::string Text(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Each call writes the same file in the work directory, so a later call replaces the earlier
    // text. The simulation test relies on the name delays.sdf.
    std::string WriteSdf() {
        const std::string file = work_dir_ + "/delays.sdf";
        EXPECT_EQ(Eval("write -format SDF {" + file + "}"), TCL_OK) << Result();
        return Text(file);
    }

    static std::vector<std::string> Instances(const std::string& sdf) {
        std::vector<std::string> names;
        // The blank after INSTANCE is optional because the top cell has no name; it comes out as
        // an empty string. A name ends at the first closing parenthesis.
        const std::regex instance(R"(\(INSTANCE ?([^)]*)\))");
        for (auto it = std::sregex_iterator(sdf.begin(), sdf.end(), instance); it != std::sregex_iterator();
             ++it)
            names.push_back((*it)[1]);
        return names;
    }
};

TEST_F(SdfTest, WrittenAsTheHandWrittenFile) {
    ReadIce40Netlist("cases.v", "cases");
    // The whole text is compared, so the writer may put nothing in the file that changes from run
    // to run.
    EXPECT_EQ(WriteSdf(), Text(TimingFixturePath("cases.sdf")));
}

TEST_F(SdfTest, InstancesNamedAsTheNetlistNamesThem) {
    ReadIce40Netlist("escaped.v", "escaped");
    struct Case {
        const char* style;
        std::vector<std::string> instances;
    };
    // The verilog style puts a backslash before each special character. The vhdl style turns them
    // into underscores without doubling or trailing ones: lut.a[0] becomes lut_a_0.
    for (const Case& c : {Case{"verilog", {"", R"(lut\$b)", R"(lut\.a\[0\])", R"(reg\.q)"}},
                          Case{"vhdl", {"", "lut_b", "lut_a_0", "reg_q"}}}) {
        SCOPED_TRACE(c.style);
        ASSERT_EQ(Eval(std::string("set sdf_names_style ") + c.style), TCL_OK);
        EXPECT_EQ(Instances(WriteSdf()), c.instances);
    }
}

TEST_F(SdfTest, RefusedForAnRtlDesign) {
    const std::string file = work_dir_ + "/comb.v";
    std::ofstream(file) << "module comb (input a, b, output y);\n  assign y = a & b;\nendmodule\n";
    ASSERT_EQ(Eval("read -design comb {" + file + "}"), TCL_OK) << Result();
    // No -format is given here, so the .sdf ending alone selects the writer.
    EXPECT_EQ(Eval("write " + work_dir_ + "/comb.sdf"), TCL_ERROR);
    EXPECT_EQ(Result(),
              "Error: write: SDF delays need a design of technology cells: optimize it for a technology "
              "first");
    EXPECT_FALSE(fs::exists(work_dir_ + "/comb.sdf"));
}

// The models are compiled with the iCE40 LP delays: only an SDF that Icarus
// reads and applies gives the HX delays the analysis used.
TEST_F(SdfTest, IcarusAnnotatesTheWrittenNetlist) {
    const std::string design = work_dir_ + "/sim_top.v";
    std::ofstream(design) << "module stage (input a, b, c, output y);\n  assign y = a ^ b ^ c;\nendmodule\n"
                             "module sim_top (input clk, a, b, c, d, e, f, d0, output y, output reg q);\n"
                             "  wire m;\n  stage u1 (.a(a), .b(b), .c(c), .y(m));\n"
                             "  stage u2 (.a(m), .b(d), .c(e ^ f), .y(y));\n"
                             "  always @(posedge clk) q <= d0;\nendmodule\n";
    ASSERT_EQ(Eval("read -design sim_top {" + design + "}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("optimize -target ice40 -chip -hierarchy flatten"), TCL_OK) << Result();
    // Without wire delays, the simulated time from a to y is a plain sum of cell delays. This must
    // be set before both the SDF file and the analysis.
    ASSERT_EQ(Eval("set nowire_table TRUE"), TCL_OK);
    ASSERT_EQ(Eval("write -format Verilog {" + work_dir_ + "/netlist.v}"), TCL_OK) << Result();
    const std::string sdf = WriteSdf();
    EXPECT_EQ(sdf.find("INTERCONNECT"), std::string::npos) << "no wire delay";
    TimingSession& session = TimingSession::Get();
    // The session needs the graph of this view before names are looked up and paths analyzed.
    session.Graph(app_get_present_design(0));
    PathFilter filter;
    filter.from = session.Names().Starts("a");
    filter.to = session.Names().Ends("y");
    const auto analysis = session.Analyze(filter);
    ASSERT_EQ(analysis->ends.size(), 1u);
    // What a change of a may take to reach y: each cell on the path rises or
    // falls, as the functions decide; the analysis takes the worst.
    std::set<long> delays{0};
    // The set holds the possible sums so far. With two cells of rise 449 and fall 386, it grows
    // from 0 to 386 and 449, then to 772, 835 and 898.
    for (const PathPoint& point : analysis->Path(analysis->ends.front())) {
        // The start point has no edge leading to it, and wire edges belong to no cell; neither
        // adds a cell delay.
        if (point.edge < 0 || analysis->graph.edges[static_cast<size_t>(point.edge)].cell < 0)
            continue;
        const Edge& arc = analysis->graph.edges[static_cast<size_t>(point.edge)];
        std::set<long> next;
        for (long sum : delays)
            next.insert({sum + std::lround(arc.rise), sum + std::lround(arc.fall)});
        delays = next;
    }
    const long worst = std::lround(analysis->ends.front().arrival);
    // The set is sorted, so its last element is the largest sum, which the analysis must report as
    // the arrival.
    EXPECT_EQ(*delays.rbegin(), worst);

    // The time unit is 1 ps, so the printed differences compare directly with the analysis. The
    // 10000 ps waits let the circuit settle before a changes and give d0 ample setup before the
    // clock edge.
    std::ofstream(work_dir_ + "/tb.v")
        << "`timescale 1ps/1ps\n"
           "module tb;\n"
           "  reg clk = 0, a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, d0 = 0;\n"
           "  wire y, q;\n  time t;\n"
           "  sim_top dut (.clk(clk), .a(a), .b(b), .c(c), .d(d), .e(e), .f(f),\n"
           "               .d0(d0), .y(y), .q(q));\n"
           "  initial begin\n"
           "    $sdf_annotate(\"delays.sdf\", dut);\n"
           "    #10000 a = 1; t = $time; @(y); $display(\"y %0d\", $time - t);\n"
           "    d0 = 1; #10000 clk = 1; t = $time; @(q); $display(\"q %0d\", $time - t);\n"
           "    $finish;\n  end\nendmodule\n";
    // Yosys' own iCE40 models, from its data folder beside the program.
    const auto yosys = zorovure::runner::FindProgram("yosys", "HALVARO_YOSYS");
    ASSERT_TRUE(yosys);
    // Two steps up from the program file lead from its bin folder to the installation root.
    const std::string models =
        (fs::path(*yosys).parent_path().parent_path() / "share" / "yosys" / "ice40" / "cells_sim.v").string();
    ASSERT_TRUE(fs::exists(models)) << models;
    // Icarus ignores specify blocks unless -gspecify is given, and then there would be no path
    // delays to annotate.
    ASSERT_TRUE(RunProgram("iverilog", {"-g2012", "-gspecify", "-s", "tb", "-DICE40_LP",
                                        "-DNO_ICE40_DEFAULT_ASSIGNMENTS", "-o", work_dir_ + "/sim",
                                        work_dir_ + "/tb.v", work_dir_ + "/netlist.v", models}));
    std::vector<std::string> output;
    ASSERT_TRUE(RunProgram("vvp", {"-n", work_dir_ + "/sim"}, &output));
    // The lines are joined with newlines again so that the searches below can require a number to
    // end its line. The match refers into this string, which must stay unchanged while it is used.
    std::string text;
    for (const std::string& line : output)
        text += line + "\n";
    // Icarus reports annotation problems as text and can still run to the end, so the exit status
    // alone does not show them.
    EXPECT_EQ(text.find("SDF ERROR"), std::string::npos) << text;
    EXPECT_EQ(text.find("SDF WARNING"), std::string::npos) << text;
    std::smatch y;
    ASSERT_TRUE(std::regex_search(text, y, std::regex("y ([0-9]+)\n"))) << text;
    // Which edges rise or fall depends on the mapped functions, so any of the collected sums is
    // right, not just the worst.
    EXPECT_TRUE(delays.count(std::stol(y[1]))) << text;
    // The flip-flop has a single clock-to-Q figure to meet, 540 ps, so this one is exact.
    EXPECT_NE(text.find("q 540\n"), std::string::npos) << text;
}

} // namespace engine_test
