// What the engine gives the front end about clocks and timing paths: the
// "_CLOCK" mark of clock ports and the highlight-path records.

#include "db_fixture.h"
#include "engine/api/hilight_path.h"
#include "engine/timing/hilight_path_records.h"

#include <fstream>

namespace engine_test {

// Reads a small Verilog design through the Tcl "read" command, finds its objects by name and puts
// the engine's C-style query functions to them. Two tests look at the database that the read
// built: clock marks on ports and the covers of constant sources. The last one fills a highlight
// record by hand with the timing functions and reads it back through the API, so a net is all it
// needs from the design.
class TimingRecordsTest : public DbFixture {};

TEST_F(TimingRecordsTest, ClockPortsReachAClockPinDirectlyOrThroughAChild) {
    ASSERT_EQ(Eval("read -design clocks {" + FixturePath("clocks.v") + "}"), TCL_OK) << Result();
    void* top = View("work", "clocks", "rtl");
    void* stage = View("work", "stage", "rtl");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(stage, nullptr);
    struct Case {
        void* view;
        const char* port;
        bool clock;
    };
    for (const Case& c :
         {Case{top, "clk", true}, Case{top, "slow", true}, Case{top, "en", true}, Case{top, "d", false},
          Case{top, "q", false}, Case{top, "y", false}, Case{stage, "c", true}, Case{stage, "d", false}}) {
        SCOPED_TRACE(c.port);
        void* port = hier_view_find_port_by_name(c.view, c.port);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(hier_object_find_att_by_name(port, "_CLOCK") != nullptr, c.clock);
    }
}

TEST_F(TimingRecordsTest, ConstantSourcesHaveACoverOfOneCubeOrNone) {
    const std::string file = work_dir_ + "/constants.v";
    std::ofstream(file) << "module constants (output one, output zero);\n"
                           "  assign one = 1'b1;\n  assign zero = 1'b0;\nendmodule\n";
    ASSERT_EQ(Eval("read -design constants {" + file + "}"), TCL_OK) << Result();
    int sources = 0;
    for (void* inst : Children(View("work", "constants", "rtl"), HIER_VIEW, HIER_INSTANCE)) {
        const int fcn = hier_view_get_fcn(hier_inst_get_defining_view(inst));
        // The defining view's function code is 0 or 1 for a constant source; other instances are
        // passed over. The count after the loop keeps the test from passing when no source was
        // found.
        if (fcn != 0 && fcn != 1)
            continue;
        ++sources;
        const hier_sfamily* cover = hier_inst_get_sfamily(inst);
        ASSERT_NE(cover, nullptr);
        // A constant one is a cover of one cube and a constant zero a cover of none, so the cube
        // count equals the function code. The word count stays 1 even for the empty cover.
        EXPECT_EQ(cover->cubes, fcn);
        EXPECT_EQ(cover->words, 1);
    }
    EXPECT_EQ(sources, 2);
}

TEST_F(TimingRecordsTest, HighlightRecordsAnswerWhatTheTimingPutIn) {
    using namespace zorovure::timing;
    ASSERT_EQ(Eval("read -design clocks {" + FixturePath("clocks.v") + "}"), TCL_OK) << Result();
    void* net = hier_view_find_net_by_name(View("work", "clocks", "rtl"), "d");
    hilightPathRec* record = NewHilightPathRecord(net, HILIGHT_NET);
    SetHilightPathTimes(record, 1.5e6, 2e6, 3.25);
    // The text holds a backslash and an "n" as two characters, not a line break, and has to come
    // back just so.
    AddHilightPathDelayInfo(record, 5, "a \\nb");
    EXPECT_EQ(hilightPathRec_get_object(record), net);
    EXPECT_EQ(hilightPathRec_get_type(record), HILIGHT_NET);
    EXPECT_DOUBLE_EQ(hilightPathRec_get_rise_info(record), 1.5e6);
    EXPECT_DOUBLE_EQ(hilightPathRec_get_fall_info(record), 2e6);
    EXPECT_DOUBLE_EQ(hilightPathRec_get_arrival_time(record), 3.25);
    std::vector<std::string> texts;
    lsGen gen = lsStart(hilightPathRec_get_delay_info(record, 5));
    for (lsGeneric item = nullptr; lsNext(gen, &item, LS_NH) == LS_OK;)
        texts.push_back(static_cast<const char*>(item));
    lsFinish(gen);
    EXPECT_EQ(texts, std::vector<std::string>{"a \\nb"});
    EXPECT_EQ(lsLength(hilightPathRec_get_delay_info(record, 4)), 0);
    // Later records leave the ones handed out as they were.
    for (int i = 0; i < 1000; ++i)
        NewHilightPathRecord(nullptr, HILIGHT_PORT);
    // The pointer must outlive the thousand records made since; storage that moved its elements
    // while growing would leave it dangling.
    EXPECT_EQ(hilightPathRec_get_object(record), net);

    EXPECT_EQ(hilightPathRec_get_object(nullptr), nullptr);
    // Types are numbers, so a null record is told by -1 where the other getters give a null
    // pointer.
    EXPECT_EQ(hilightPathRec_get_type(nullptr), -1);
    EXPECT_EQ(hilightPathRec_get_delay_info(nullptr, 5), nullptr);
    EXPECT_EQ(hier_inst_get_delay_info(nullptr), nullptr);
}

} // namespace engine_test
