// optimize, optimize_timing and pre_optimize as the pages send them: the
// notices around a mapping, the present design, hierarchy handling, the
// switches that reach Yosys and those that say they have no effect.

#include "synth_fixture.h"

#include <fstream>

namespace engine_test {

// These tests drive the engine through Tcl commands and judge the outcome by the command result,
// the transcript and the views left in the design database. A module's RTL view stays beside the
// netlist view that a mapping adds, and the helpers look up mapped cells or count instances in
// such a view. Commands that name no view work on the present design, so the order of read,
// optimize and clean_all within a test matters. Engine variables also carry over from one command
// to the next.
class OptimizeTest : public SynthFixture {
protected:
    // Cells of library "work" that have a mapped view.
    static std::vector<std::string> MappedCells() {
        std::vector<std::string> names;
        void* work = hier_libset_find_library_by_name(hier_get_global_libset(), "work");
        // The names come in the library's own order, so a caller that compares them must sort
        // first.
        for (void* cell : Children(work, 1, 2))
            if (hier_cell_find_view_by_name(cell, "netlist"))
                names.push_back(hier_cell_get_name(cell));
        return names;
    }
    int TranscriptCount(const std::string& text) const {
        int count = 0;
        // Counts lines, not occurrences: a line that holds the text twice adds one.
        for (const auto& line : Transcript())
            count += line.find(text) != std::string::npos;
        return count;
    }
    static int CountCells(void* view, const std::string& prefix) {
        int count = 0;
        // Adds up the instances of every cell type whose name starts with the prefix, so "SB_DFF"
        // covers the variants with enable or reset too.
        for (const auto& [cell, n] : CellCounts(view))
            count += cell.rfind(prefix, 0) == 0 ? n : 0;
        return count;
    }
};

TEST_F(OptimizeTest, NoticesAndTheMappedViewAsPresentDesign) {
    ReadDemo();
    // The library is loaded before notify_gui is replaced, so only notices sent from then on are
    // collected. Each call appends its arguments as one list element, which gives the braces in
    // the expected text.
    ASSERT_EQ(
        Eval("load_library ice40; set ::notices {}; proc notify_gui {args} { lappend ::notices $args }"),
        TCL_OK);
    ClearNotifications();
    ASSERT_EQ(Eval("optimize .work.demo_top.rtl -target ice40 -chip -area -effort quick -hierarchy preserve"),
              TCL_OK)
        << Result();
    EXPECT_EQ(TclVar("notices"), "{load_target_library ice40} {optimize start} {optimize end}");
    std::vector<std::pair<int, int>> events;
    for (const NotifyRecord& record : Notifications())
        events.emplace_back(record.event, record.subcode);
    // Comparing whole vectors fixes the order and the number of notifications, so an extra one
    // fails the test as well.
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{0, 0}, {3, 0}, {4, 0}, {1, 0}, {0, 1}, {1, 1}}));
    void* rtl = View("work", "demo_top", "rtl");
    void* netlist = View("work", "demo_top", "netlist");
    ASSERT_NE(netlist, nullptr);
    EXPECT_EQ(app_get_present_design(0), netlist);
    EXPECT_EQ(hier_view_find_RTL_version(netlist), rtl);
    EXPECT_EQ(hier_view_find_non_RTL_version_only(rtl), 1);
    // A failed optimize sends the end notice as well.
    ASSERT_EQ(Eval("set ::notices {}"), TCL_OK);
    {
        // /bin/false exits with an error at once, so the mapping fails without depending on the
        // design.
        ScopedEnv yosys("HALVARO_YOSYS", "/bin/false");
        EXPECT_EQ(Eval("optimize -target ice40 -chip"), TCL_ERROR);
    }
    EXPECT_EQ(TclVar("notices"), "{load_target_library ice40} {optimize start} {optimize end}");
    // The same pointer as before: a failed run leaves the earlier netlist in place instead of
    // removing or rebuilding it.
    EXPECT_EQ(View("work", "demo_top", "netlist"), netlist);
}

// Five Yosys mappings of the demo, one per way of handling its hierarchy.
TEST_F(OptimizeTest, HierarchyHandling) {
    ReadDemo();
    // Kept in alphabetical order, because the mapped names are sorted before they are compared.
    const std::vector<std::string> all{"blink_counter", "demo_top", "fifo_DEPTH_LOG2_4_WIDTH_8", "traffic"};
    struct Case {
        const char* settings;
        const char* hierarchy;
        std::vector<std::string> mapped;
    };
    // The cases run in this order on one project. The second expects demo_top alone although the
    // first mapped four modules, so optimize must also drop netlists of an earlier run. With auto,
    // a limit of 1 keeps all four modules and 10000 dissolves them into the top. That limit is
    // still set in the last case, where hierarchy_preserve has to win.
    for (const Case& c : {Case{"", "preserve", all}, Case{"", "flatten", {"demo_top"}},
                          Case{"set auto_dissolve_limit 1", "auto", all},
                          Case{"set auto_dissolve_limit 10000", "auto", {"demo_top"}},
                          // Without -hierarchy the engine variables decide.
                          Case{"set hierarchy_auto FALSE; set hierarchy_preserve TRUE", "", all}}) {
        SCOPED_TRACE(std::string(c.settings) + " " + c.hierarchy);
        ASSERT_EQ(Eval(c.settings), TCL_OK) << Result();
        // An empty text leaves the switch out altogether, rather than passing -hierarchy without a
        // value.
        const std::string hierarchy = *c.hierarchy ? std::string(" -hierarchy ") + c.hierarchy : "";
        ASSERT_EQ(Eval("optimize .work.demo_top.rtl -target ice40 -chip" + hierarchy), TCL_OK) << Result();
        std::vector<std::string> mapped = MappedCells();
        std::sort(mapped.begin(), mapped.end());
        EXPECT_EQ(mapped, c.mapped);
    }
}

// Five Yosys mappings: each switch is seen in the cells it leaves.
TEST_F(OptimizeTest, SwitchesThatReachYosys) {
    ASSERT_EQ(Eval("read -format VHDL -design traffic {" + DemoPath("traffic.vhd") + "}"), TCL_OK)
        << Result();
    // The counts fit a machine of three states: two bits in binary, one flip-flop per state in
    // one-hot. The second round also shows that mapping starts from the RTL again.
    for (const auto& [encoding, flipFlops] : {std::pair<const char*, int>{"Binary", 2}, {"OneHot", 3}}) {
        SCOPED_TRACE(encoding);
        ASSERT_EQ(Eval(std::string("set encoding ") + encoding + "; optimize -target ice40 -chip"), TCL_OK)
            << Result();
        EXPECT_EQ(CountCells(View("work", "traffic", "netlist"), "SB_DFF"), flipFlops);
    }
    ASSERT_EQ(Eval("clean_all; read -design fifo {" + DemoPath("fifo.v") + "}"), TCL_OK) << Result();
    for (const auto& [extract, rams] : {std::pair<const char*, int>{"TRUE", 1}, {"FALSE", 0}}) {
        SCOPED_TRACE(extract);
        ASSERT_EQ(Eval(std::string("set extract_ram ") + extract + "; optimize -target ice40 -chip"), TCL_OK)
            << Result();
        EXPECT_EQ(CountCells(View("work", "fifo", "netlist"), "SB_RAM40_4K"), rams);
    }
    // Mapped again for another family, the netlist holds that family's cells only.
    ASSERT_EQ(Eval("optimize -target ecp5 -chip"), TCL_OK) << Result();
    void* netlist = View("work", "fifo", "netlist");
    // An empty netlist would pass this check too, so the next one asks for flip-flops of the new
    // family. The memory is still built from them, as extract_ram stays FALSE.
    EXPECT_EQ(CountCells(netlist, "SB_"), 0);
    EXPECT_GT(CountCells(netlist, "TRELLIS_FF"), 0);
    // One RTL view and one netlist: mapping again replaces the netlist and does not add a third
    // view.
    EXPECT_EQ(hier_cell_num_of_views(hier_view_get_owner(netlist)), 2);
}

TEST_F(OptimizeTest, SwitchesWithoutACounterpartSaySoOnce) {
    ASSERT_EQ(Eval("read -design counter {" + FixturePath("counter.v") + "}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("set pack_clbs TRUE; set encoding Gray"), TCL_OK) << Result();
    const std::vector<std::string> notes{
        "Info: optimize: pack_clbs TRUE has no effect with Yosys",
        "Info: optimize: encoding Gray has no effect with Yosys",
        "Info: optimize: -delay has no effect for machxo2",
        "Info: optimize: -effort remap has no effect with Yosys",
        "Info: optimize: -pass has no effect with Yosys",
    };
    // Both runs give the same switches, yet each note must appear once in the transcript of the
    // two together.
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_EQ(Eval("optimize -target machxo2 -chip -delay -effort remap -pass { 1 3 }"), TCL_OK)
            << Result();
    for (const auto& note : notes)
        EXPECT_EQ(TranscriptCount(note), 1) << note;
    // A new project hears them again.
    ASSERT_EQ(Eval("clean_all; read -design counter {" + FixturePath("counter.v") + "}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("optimize -target machxo2 -chip -delay"), TCL_OK) << Result();
    // The transcript is not emptied by clean_all, so the count is one from the first project plus
    // one from the new.
    EXPECT_EQ(TranscriptCount(notes[2]), 2);
}

TEST_F(OptimizeTest, OptimizeTimingMapsForDelay) {
    ASSERT_EQ(Eval("read -design counter {" + FixturePath("counter.v") + "}"), TCL_OK) << Result();
    // Only the RTL has been read so far, and optimize_timing needs a mapped design to work on.
    EXPECT_EQ(Eval("optimize_timing .work.counter.rtl"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: optimize_timing: optimize the design first");
    ASSERT_EQ(Eval("optimize .work.counter.rtl -target generic -macro -area"), TCL_OK) << Result();
    // The generic library maps for delay with a period from register2register.
    ASSERT_EQ(Eval("set register2register 2.5; optimize_timing .work.counter.rtl -force"), TCL_OK)
        << Result();
    EXPECT_NE(View("work", "counter", "netlist"), nullptr);
    EXPECT_TRUE(TranscriptHas("Info: optimize_timing: -force has no effect"));
}

TEST_F(OptimizeTest, TimeLimitEndsTheMapping) {
    // Wide multipliers: Yosys needs far more than the limit to map them.
    const std::string design = work_dir_ + "/slow.v";
    {
        std::ofstream out(design);
        out << "module slow(input [31:0] a, b, output [31:0] y);\n";
        // Each product has a different addend, so the sixteen multipliers cannot be merged into
        // one. All of them feed the XOR that drives y, so none can be removed as unused.
        for (int i = 0; i < 16; ++i)
            out << "  wire [31:0] p" << i << " = a * (b + " << i << ");\n";
        out << "  assign y = p0";
        for (int i = 1; i < 16; ++i)
            out << " ^ p" << i;
        out << ";\nendmodule\n";
    }
    ASSERT_EQ(Eval("read -design slow {" + design + "}"), TCL_OK) << Result();
    void* rtl = View("work", "slow", "rtl");
    ASSERT_EQ(Eval("set optimize_cpu_limit 1"), TCL_OK) << Result();
    EXPECT_EQ(Eval("optimize -target xc7 -chip"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: yosys was stopped at its time limit of 1 seconds (optimize_cpu_limit)");
    // Stopping Yosys must leave the database as it was: the same RTL view and no half-made
    // netlist.
    EXPECT_EQ(View("work", "slow", "rtl"), rtl);
    EXPECT_EQ(View("work", "slow", "netlist"), nullptr);
}

TEST_F(OptimizeTest, PreOptimizeWorksOnTheRtl) {
    ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
    EXPECT_EQ(Eval("pre_optimize .work.nothing.rtl -extract"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: pre_optimize: .work.nothing.rtl is not a view of the design");
    // No view is named, so this works on the present design, the top just read.
    ASSERT_EQ(Eval("pre_optimize -common_logic -unused_logic -boundary -xor_comparator_optimize "), TCL_OK)
        << Result();
    EXPECT_TRUE(TranscriptHas("Info: pre_optimize: -boundary has no effect"));
    // -extract turns the adder's $add into an ALU; -single_level keeps it to that module.
    ASSERT_EQ(Eval("pre_optimize .work.adder_W_4.rtl -extract -single_level"), TCL_OK) << Result();
    EXPECT_EQ(CountCells(View("work", "adder_W_4", "rtl"), "ALU"), 1);
    EXPECT_EQ(CountCells(View("work", "top", "rtl"), "ALU"), 0);
    // After a mapping, pre_optimize changes the RTL and keeps the netlist.
    ASSERT_EQ(Eval("optimize .work.top.rtl -target ice40 -chip -hierarchy preserve"), TCL_OK) << Result();
    // The mapping has made the netlist the present design, yet the change must land in the RTL:
    // top had no ALU above and has one now.
    ASSERT_EQ(Eval("pre_optimize -extract"), TCL_OK) << Result();
    EXPECT_EQ(CountCells(View("work", "top", "rtl"), "ALU"), 1);
    EXPECT_NE(View("work", "top", "netlist"), nullptr);
}

} // namespace engine_test
