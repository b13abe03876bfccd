// Arrival, required time and slack of small netlists against the figures
// worked out by hand from the iCE40 library: look-up table I0 449 ps (rise;
// fall 386), I1 400, I2 379, I3 316, flip-flop clock to Q 540 and setup 21;
// wire delay of one load 250 ps, of three loads 395 ps (between 330 for two
// and 460 for four).

#include "engine/timing/delay_report.h"
#include "engine/timing/timing_constraints.h"
#include "timing_fixture.h"

#include <fstream>

namespace engine_test {

using namespace zorovure::timing;

namespace {

struct Expected {
    const char* end;
    PathKind kind;
    double arrival, required, slack; // ps; required < 0: unconstrained
};

} // namespace

class TimingCasesTest : public TimingFixture {
protected:
    void SetUp() override {
        TimingFixture::SetUp();
        ReadIce40Netlist("cases.v", "cases");
        SetPortAttribute("clk", "CLOCK_CYCLE", "5.000000");
        ASSERT_EQ(Eval("set input2output 3"), TCL_OK) << Result();
    }

    static void ExpectEnds(const Analysis& analysis, const std::vector<Expected>& cases) {
        for (const Expected& c : cases) {
            SCOPED_TRACE(c.end);
            const PathEnd* end = EndAt(analysis, c.end);
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end->kind, c.kind);
            EXPECT_NEAR(end->arrival, c.arrival, 1e-6);
            EXPECT_EQ(end->constrained, c.required >= 0);
            if (c.required >= 0) {
                EXPECT_NEAR(end->required, c.required, 1e-6);
                EXPECT_NEAR(end->slack, c.slack, 1e-6);
            }
        }
    }
};

TEST_F(TimingCasesTest, EveryKindOfPathAsWorkedOutByHand) {
    const auto analysis = Analyze();
    ExpectEnds(*analysis,
               {// a 250, l1 I0 449, 250, l2 I1 400, 250, l3 I2 379, 250; input2output 3 ns.
                {"y", PathKind::kInputToOutput, 2228, 3000, 772},
                // b 250 against the next rising edge 5000 less setup 21.
                {"r1/D", PathKind::kInputToRegister, 250, 4979, 4729},
                // r1 540, 250, l4 I3 316, 250.
                {"r2/D", PathKind::kRegisterToRegister, 1356, 4979, 3623},
                {"r3/D", PathKind::kRegisterToRegister, 790, 4979, 4189},
                // An output is due at the next launching edge.
                {"z", PathKind::kRegisterToOutput, 790, 5000, 4210}});
    ASSERT_EQ(analysis->clocks.size(), 1u);
    // The longest register-to-register path plus setup: 1356 + 21.
    EXPECT_NEAR(analysis->clocks[0].minPeriod, 1377, 1e-6);
    EXPECT_NEAR(analysis->clocks[0].worstSlack, 3623, 1e-6);
    // Worst slack first.
    EXPECT_EQ(analysis->graph.NodeName(analysis->ends.front().node), "y");
}

TEST_F(TimingCasesTest, FalseAndMulticyclePaths) {
    SetConstraints(std::make_unique<ExceptionConstraints>(std::vector<PathException>{
        {PathException::kFalse, 1, {"r2"}, {"r3"}}, {PathException::kMulticycle, 2, {"r1"}, {"r2"}}}));
    const auto analysis = Analyze();
    // r3 has no other start than r2: its end point is gone.
    EXPECT_EQ(EndAt(*analysis, "r3/D"), nullptr);
    // Two periods for r1 to r2: 10000 - 21.
    ExpectEnds(*analysis, {{"r2/D", PathKind::kRegisterToRegister, 1356, 9979, 8623},
                           {"r1/D", PathKind::kInputToRegister, 250, 4979, 4729}});
    // The multicycle path asks half the period of the clock.
    EXPECT_NEAR(analysis->clocks[0].minPeriod, 1377 / 2.0, 1e-6);
}

TEST_F(TimingCasesTest, PropagatedClockDelaysAndRequiredTimesOfPorts) {
    ASSERT_EQ(Eval("set propagate_clock_delay TRUE"), TCL_OK);
    SetPortAttribute("b", "ARRIVAL_TIME", "1.5");
    SetPortAttribute("z", "REQUIRED_TIME", "2");
    const auto analysis = Analyze();
    // Every flip-flop sees clk 395 ps late: launches and captures move alike.
    ExpectEnds(*analysis, {{"r2/D", PathKind::kRegisterToRegister, 395 + 1356, 5395 - 21, 3623},
                           {"r1/D", PathKind::kInputToRegister, 1500 + 250, 5395 - 21, 5395 - 21 - 1750},
                           {"z", PathKind::kRegisterToOutput, 395 + 790, 2000, 2000 - 1185}});
}

TEST_F(TimingCasesTest, ClockFromTheGlobalRegisterDelayWithoutAClockPort) {
    SetPortAttribute("clk", "CLOCK_CYCLE", "not a number");
    const auto unconstrained = Analyze();
    EXPECT_FALSE(EndAt(*unconstrained, "r2/D")->constrained);
    ASSERT_EQ(Eval("set register2register 4"), TCL_OK);
    ExpectEnds(*Analyze(), {{"r2/D", PathKind::kRegisterToRegister, 1356, 3979, 2623}});
    // 2147483647 is no constraint.
    ASSERT_EQ(Eval("set register2register 2147483647"), TCL_OK);
    EXPECT_FALSE(EndAt(*Analyze(), "r2/D")->constrained);
}

TEST_F(TimingCasesTest, LoopUntimedOrBrokenAsAsked) {
    ReadIce40Netlist("lut_loop.v", "lut_loop");
    SetPortAttribute("clk", "CLOCK_CYCLE", "5");
    ASSERT_EQ(Eval("set input2output 3"), TCL_OK);
    ASSERT_EQ(Eval("report_delay -num_paths 5"), TCL_OK) << Result();
    EXPECT_TRUE(TranscriptHas("Warning: combinational loop through la/I1, la/O, lb/I0, lb/O: paths through "
                              "it are not timed (set delay_break_loops TRUE to break it)"));
    const auto untimed = Analyze();
    EXPECT_EQ(EndAt(*untimed, "rl/D"), nullptr);
    EXPECT_EQ(EndAt(*untimed, "y"), nullptr);
    ExpectEnds(*untimed, {{"q", PathKind::kRegisterToOutput, 790, 5000, 4210}});

    ASSERT_EQ(Eval("set delay_break_loops TRUE"), TCL_OK);
    ClearTranscript();
    ASSERT_EQ(Eval("report_delay -num_paths 5"), TCL_OK) << Result();
    EXPECT_TRUE(TranscriptHas("Info: combinational loop through la/I1, la/O, lb/I0, lb/O broken between lb/O "
                              "and la/I1 (delay_break_loops)"));
    // a 250, la I0 449; x has three loads (lb, rl, y): 395.
    ExpectEnds(*Analyze(), {{"rl/D", PathKind::kInputToRegister, 1094, 4979, 3885},
                            {"y", PathKind::kInputToOutput, 1094, 3000, 1906}});
}

TEST_F(TimingCasesTest, RtlViewsWithNominalPrimitiveDelays) {
    const std::string file = work_dir_ + "/adder.v";
    std::ofstream(file)
        << "module adder (input [3:0] a, b, output [3:0] y);\n  assign y = a + b;\nendmodule\n";
    ASSERT_EQ(Eval("read -design adder {" + file + "}"), TCL_OK) << Result();
    const auto analysis = Analyze();
    // A carry chain: 200 ps into its own bit, 50 ps more per bit below.
    ExpectEnds(*analysis, {{"y[3]", PathKind::kInputToOutput, 350, 3000, 2650},
                           {"y[0]", PathKind::kInputToOutput, 200, 3000, 2800}});
    EXPECT_TRUE(analysis->graph.rtl);
    EXPECT_NE(DelayBasisText(analysis->graph, nullptr).find("nominal delays of the primitives (RTL view)"),
              std::string::npos);
}

} // namespace engine_test
