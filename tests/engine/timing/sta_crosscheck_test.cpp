// Our worst arrival against Yosys' own static timing (sta) on the same
// flattened iCE40 netlists with the same specify data and no wire delay:
// Yosys counts an arc by the larger of its rise and fall delays, starts
// inputs and clocks at 0 and adds the setup at flip-flops, which is what our
// worst arrival plus setup is without wire delay and clock constraints. The
// LP and UP parts are timed with their own figures.

#include "timing_fixture.h"

#include <cmath>
#include <fstream>
#include <regex>

namespace engine_test {

class StaCrossCheckTest : public TimingFixture {
protected:
    // Yosys' "Latest arrival time" of the present design written as JSON.
    long YosysLatestArrival(const std::string& top, const std::string& define = "ICE40_HX") {
        const std::string json = work_dir_ + "/mapped.json";
        EXPECT_EQ(Eval("write {" + json + "}"), TCL_OK) << Result();
        std::vector<std::string> output;
        EXPECT_TRUE(RunProgram("yosys",
                               {"-p", "read_json " + json + "; read_verilog -overwrite -lib -specify -D" +
                                          define + " +/ice40/cells_sim.v; hierarchy -top " + top + "; sta"},
                               &output));
        const std::regex latest("Latest arrival time in '" + top + "' is ([0-9]+):");
        for (const std::string& line : output) {
            std::smatch match;
            if (std::regex_search(line, match, latest))
                return std::stol(match[1]);
        }
        ADD_FAILURE() << "no arrival time in Yosys' output";
        return -1;
    }

    void ExpectSameLatestArrival(const std::string& top, const std::string& define = "ICE40_HX") {
        ASSERT_EQ(Eval("set nowire_table TRUE"), TCL_OK);
        const auto analysis = Analyze();
        EXPECT_EQ(std::lround(LatestArrival(*analysis)), YosysLatestArrival(top, define));
    }
};

TEST_F(StaCrossCheckTest, DemoDesign) {
    MapDemo();
    ExpectSameLatestArrival("demo_top");
}

TEST_F(StaCrossCheckTest, DemoDesignOnLowPowerAndUltraPlusParts) {
    MapDemo();
    long hx = 0;
    for (const auto& [part, define] :
         {std::pair{"", "ICE40_HX"}, std::pair{"iCE40LP1K", "ICE40_LP"}, std::pair{"iCE40UP5K", "ICE40_U"}}) {
        SCOPED_TRACE(part);
        ASSERT_EQ(Eval(std::string("set part {") + part + "}"), TCL_OK) << Result();
        ExpectSameLatestArrival("demo_top", define);
        if (*part == '\0')
            hx = std::lround(LatestArrival(*Analyze()));
        else
            EXPECT_GT(std::lround(LatestArrival(*Analyze())), hx) << "the LP and UP parts are slower";
    }
}

TEST_F(StaCrossCheckTest, GeneratedMultiplier) {
    const std::string file = work_dir_ + "/mult.v";
    std::ofstream(file) << "module mult (input clk, input [15:0] a, b, output reg [31:0] p);\n"
                           "  reg [15:0] ra, rb;\n"
                           "  always @(posedge clk) begin ra <= a; rb <= b; p <= ra * rb; end\n"
                           "endmodule\n";
    ASSERT_EQ(Eval("read -design mult {" + file + "}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("optimize -target ice40 -chip -hierarchy flatten"), TCL_OK) << Result();
    ExpectSameLatestArrival("mult");
}

} // namespace engine_test
