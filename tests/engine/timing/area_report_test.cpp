// report_area on the demonstration design mapped with its hierarchy, and the
// timing lines of the run summary.

#include "engine/timing/area_report.h"
#include "engine/timing/delay_report.h"
#include "timing_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine_test {

using namespace zorovure::timing;

class AreaReportTest : public TimingFixture {};

TEST_F(AreaReportTest, CellUsageHierarchyAndLeafs) {
    MapDemo("preserve");
    void* top = app_get_present_design(0);
    // The expected totals come from the engine's own count of the leaf cells, so the test does not
    // depend on how many cells the mapping yields.
    const AreaUsage leaves = LeafUsage(top);
    // Finds the FIFO's instance and counts the cells inside it. A count above zero shows that
    // "preserve" kept the FIFO as a block of its own, which the module and hierarchy rows below
    // rely on.
    long fifoCells = 0;
    for (void* inst : Children(top, 3, 4))
        if (std::string(hier_inst_get_name(inst)) == "u_fifo")
            fifoCells = LeafUsage(hier_inst_get_defining_view(inst)).instances;
    ASSERT_GT(fifoCells, 0);
    struct Case {
        const char* switches;
        std::vector<std::string> present, absent;
    };
    // The area is a sum of whole numbers, so it can be cast and given ".00": an area of 95 in 100
    // cells reads "95.00 logic elements in 100 cells".
    const std::string total = "Total area: " + std::to_string(static_cast<long>(leaves.area)) +
                              ".00 logic elements in " + std::to_string(leaves.instances) + " cells";
    // Without -all_leafs the usage table stops at the top level, where the FIFO is one "(module)"
    // row and its block RAM stays unseen. With it, the modules dissolve into their leaf cells. The
    // total is the same in every case.
    for (const Case& c : {
             Case{"", {total}, {"Cell usage", "Area by hierarchy"}},
             Case{"-cell_usage -all_leafs",
                  {"every leaf cell", "SB_LUT4", "SB_RAM40_4K", total},
                  {"(module)"}},
             Case{"-cell_usage", {"top level", "fifo_DEPTH_LOG2_4_WIDTH_8 (module)", total}, {"SB_RAM40_4K"}},
             Case{"-hierarchy",
                  {"Area by hierarchy", "    u_fifo     fifo_DEPTH_LOG2_4_WIDTH_8", total},
                  {"Cell usage"}},
         }) {
        SCOPED_TRACE(c.switches);
        // Emptied for each case, since text left by an earlier report would break the checks for
        // absent text.
        ClearTranscript();
        ASSERT_EQ(Eval(std::string("report_area ") + c.switches), TCL_OK) << Result();
        const std::string report = TranscriptText();
        for (const std::string& text : c.present)
            EXPECT_NE(report.find(text), std::string::npos) << text << "\n" << report;
        for (const std::string& text : c.absent)
            EXPECT_EQ(report.find(text), std::string::npos) << text << "\n" << report;
    }
    // The leaf counts add up: every cell is a look-up table, carry,
    // flip-flop or the memory, each of area 1 but carries (free) and the
    // block RAM (16, the two tiles it takes).
    long counted = 0;
    for (const auto& [name, use] : leaves.cells)
        counted += use.count;
    EXPECT_EQ(counted, leaves.instances);
    const long rams = leaves.cells.at("SB_RAM40_4K").count;
    // Exactly one memory is expected, so the FIFO went into block RAM and not into flip-flops.
    ASSERT_EQ(rams, 1);
    // Takes the free carries and the memory out of the cell count, then adds the memory back at
    // 16. With 100 cells, 20 of them carries and one memory, that is 100 - 20 - 1 + 16 = 95.
    EXPECT_DOUBLE_EQ(leaves.area, static_cast<double>(leaves.instances - leaves.cells.at("SB_CARRY").count -
                                                      rams + 16 * rams));
    // To a file.
    const std::string file = work_dir_ + "/area.rpt";
    // The file name may stand before the switches. The report's text is then looked for in the
    // file, and the transcript must say where it went.
    ASSERT_EQ(Eval("report_area " + file + " -cell_usage -hierarchy -all_leafs"), TCL_OK) << Result();
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Area by hierarchy"), std::string::npos);
    EXPECT_TRUE(TranscriptHas("Info: report_area: the report is in " + file));
}

TEST_F(AreaReportTest, AnRtlViewHasCountsButNoArea) {
    ReadDemo();
    ClearTranscript();
    // The report still succeeds on an unmapped design, but the total is in "units" and not in
    // logic elements, as no technology gives the cells a size.
    ASSERT_EQ(Eval("report_area -cell_usage -all_leafs"), TCL_OK) << Result();
    EXPECT_TRUE(
        TranscriptHas("The design is not mapped: its cells are the engine's primitives, which have no "
                      "area; optimize it for a technology to see its area."));
    EXPECT_TRUE(TranscriptHas("Total area: 0.00 units in "));
}

TEST_F(AreaReportTest, SummaryCarriesTheTimingLines) {
    MapDemo();
    const std::string file = work_dir_ + "/demo.sum";
    ASSERT_EQ(Eval("write_summary " + file), TCL_OK) << Result();
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    // A fresh analysis of the same mapped design supplies the expected names and numbers, so the
    // summary must agree with the analysis and not with fixed figures.
    const auto analysis = Analyze();
    // The first end is taken as the worst one, so the analysis must keep its ends sorted with the
    // worst in front.
    const PathEnd& worst = analysis->ends.front();
    char mhz[32];
    // Periods are in picoseconds, so a million divided by the period gives megahertz: 8000 ps is
    // 125.00 MHz.
    std::snprintf(mhz, sizeof mhz, "%.2f", 1e6 / analysis->clocks[0].minPeriod);
    for (const std::string& line : {std::string("Timing (estimated, no routing; ns)"),
                                    "  Worst path:   " + PathKindText(worst.kind) + " from " +
                                        analysis->graph.NodeName(analysis->Path(worst).front().node) +
                                        " to " + analysis->graph.NodeName(worst.node) + ", arrival " +
                                        Ns(worst.arrival, "%.2f") + ", unconstrained",
                                    "  Clock clk: " + std::string(mhz) + " MHz reached (period " +
                                        Ns(analysis->clocks[0].minPeriod, "%.2f") + ")"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line << "\n" << text.str();
}

} // namespace engine_test
