// Timing that honours the constraint store: the demonstration design mapped
// for iCE40, constrained by the commands the constraint editor sends, with
// registers named after the RTL signals they drive.

#include "../timing/timing_fixture.h"
#include "engine/db/constraint_store.h"

#include <map>

namespace engine_test {

using namespace zorovure::timing;

// Maps the demo design, constrains it through Tcl commands that name RTL objects, and compares
// timing analyses taken before and after a constraint changes. SetUp maps first and then sets a
// 100 MHz clock, so the tests start from a 10 ns period. An analysis is a result of its own, so a
// test keeps the earlier one and matches end points with the later one by node name. Times in the
// analysis are in picoseconds, those in the commands in nanoseconds.
class ConstraintTimingTest : public TimingFixture {
protected:
    // The store lives for the process: the next test starts without it.
    void TearDown() override {
        zorovure::db::ConstraintStore::Get().Clear();
        TimingFixture::TearDown();
    }

    static constexpr const char* kView = ".work.demo_top.rtl";

    void SetUp() override {
        TimingFixture::SetUp();
        MapDemo();
        ASSERT_EQ(Eval(std::string("set_clock_frequency -design ") + kView + " 100"), TCL_OK) << Result();
    }

    // Slack per end point (ps).
    static std::map<std::string, double> Slacks(const Analysis& analysis) {
        // Keyed by name so that two analyses can be matched. If a node occurs as more than one
        // end, the last slack wins.
        std::map<std::string, double> slacks;
        for (const PathEnd& end : analysis.ends)
            slacks[analysis.graph.NodeName(end.node)] = end.slack;
        return slacks;
    }

    static uint32_t Node(const Analysis& analysis, const std::string& name) {
        for (uint32_t n = 0; n < analysis.graph.nodes.size(); ++n)
            if (analysis.graph.NodeName(n) == name)
                return n;
        // ASSERT macros cannot be used in a function that returns a value, so a missing name is
        // recorded as a failure and the test goes on with node 0.
        ADD_FAILURE() << "no node " << name;
        return 0;
    }

    std::string ShortReport() {
        ClearTranscript();
        EXPECT_EQ(Eval("set report_delay_slack_threshold 1000; set report_delay_detail short; "
                       "report_delay -num_paths 50"),
                  TCL_OK)
            << Result();
        return TranscriptText();
    }
};

TEST_F(ConstraintTimingTest, ClockFrequencySetsThePeriod) {
    const auto at100 = Analyze();
    int registerPaths = 0;
    for (const PathEnd& end : at100->ends)
        if (end.kind == PathKind::kRegisterToRegister && end.constrained) {
            ++registerPaths;
            // Slack = 10 ns less setup less the arrival (no clock latency here).
            EXPECT_NEAR(end.slack, 10000 - end.setup - end.arrival, 1) << at100->graph.NodeName(end.node);
        }
    // Without this check the loop above would also pass if it had found no register paths at all.
    EXPECT_GT(registerPaths, 10);
    ASSERT_EQ(Eval(std::string("set_clock_frequency -design ") + kView + " 50"), TCL_OK) << Result();
    const auto at50 = Analyze();
    const std::map<std::string, double> before = Slacks(*at100), after = Slacks(*at50);
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [end, slack] : before)
        EXPECT_NEAR(after.at(end), slack + 10000, 1) << end;
}

TEST_F(ConstraintTimingTest, PathExceptionsAndPortTimes) {
    const auto base = Analyze();
    const std::map<std::string, double> baseSlacks = Slacks(*base);
    const char* kFalseRow = "u_fifo_rd_ptr_SB_DFFESR_Q_4/Q  u_fifo_mem_0_0";
    // The row has to be in the report beforehand, otherwise its absence after set_false_path would
    // prove nothing.
    ASSERT_NE(ShortReport().find(kFalseRow), std::string::npos);

    // A false path between RTL registers holds for the flip-flops and the
    // memory that stand for them after optimize.
    ASSERT_EQ(Eval(std::string("set_false_path -design ") + kView + " -from " + kView +
                   ".u_fifo.rd_ptr_reg -to " + kView + ".u_fifo.dout_reg"),
              TCL_OK)
        << Result();
    const std::string report = ShortReport();
    EXPECT_EQ(report.find(kFalseRow), std::string::npos) << report;
    EXPECT_EQ(report.find("Warning"), std::string::npos) << report;
    for (const auto& [end, slack] : Slacks(*Analyze())) {
        // The ends at the memory are the ones the false path may change. All others must keep
        // their slack to within 1 ps.
        if (end.rfind("u_fifo_mem_0_0/", 0) != 0) {
            EXPECT_NEAR(slack, baseSlacks.at(end), 1) << end;
        }
    }

    // The false path is cleared first, so the result can be compared with the baseline. Two cycles
    // move the capture edge one 10 ns period later, which adds 10000 ps of slack.
    ASSERT_EQ(Eval(std::string("clear_paths -design ") + kView + "; set_multicycle_path 2 -design " + kView +
                   " -from " + kView + ".u_fifo.rd_ptr_reg -to " + kView + ".u_fifo.rd_ptr_reg"),
              TCL_OK)
        << Result();
    const auto multicycle = Analyze();
    const PathEnd* counter = EndAt(*multicycle, "u_fifo_rd_ptr_SB_DFFESR_Q/D");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->cycles, 2);
    EXPECT_NEAR(counter->slack, baseSlacks.at("u_fifo_rd_ptr_SB_DFFESR_Q/D") + 10000, 1);

    ASSERT_EQ(Eval(std::string("clear_paths -design ") + kView), TCL_OK);
    PathFilter fromPush;
    // The node number comes from the first analysis and is used in two later ones, which relies on
    // the unchanged netlist being numbered the same way.
    fromPush.from = {Node(*base, "push")};
    const auto pushBefore = Analyze(fromPush);
    ASSERT_EQ(Eval(std::string("set_attribute -port ") + kView + ".push ARRIVAL_TIME 2"), TCL_OK) << Result();
    const auto pushAfter = Analyze(fromPush);
    ASSERT_FALSE(pushBefore->ends.empty());
    ASSERT_EQ(pushBefore->ends.size(), pushAfter->ends.size());
    for (const PathEnd& end : pushBefore->ends) {
        const PathEnd* later = EndAt(*pushAfter, pushBefore->graph.NodeName(end.node));
        ASSERT_NE(later, nullptr);
        // An arrival time of 2 at the port is 2 ns, so each path starting at push arrives 2000 ps
        // later.
        EXPECT_NEAR(later->arrival, end.arrival + 2000, 1);
    }
}

} // namespace engine_test
