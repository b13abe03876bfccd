// What the delays rest on: the delay data of the technology libraries, speed
// grades and wire-load tables chosen by the engine variables, and where a
// launching clock edge meets its capturing edge.

#include "engine/tech/technology_library.h"
#include "engine/timing/cell_timing.h"
#include "engine/timing/clock_edges.h"
#include "engine/timing/delay_settings.h"
#include "timing_fixture.h"

namespace engine_test {

using namespace zorovure;
using namespace zorovure::timing;

class DelayBasisTest : public TimingFixture {
protected:
    // Looks the cell up by name among the libraries in memory, so the test must run load_library
    // for that library first.
    static void* CellView(const char* library, const char* cell) {
        return hier_cell_get_first_view(hier_library_find_cell_by_name(
            hier_libset_find_library_by_name(hier_get_global_libset(), library), cell));
    }
};

TEST_F(DelayBasisTest, LibrariesCarryTheirDelayData) {
    for (const char* library : {"ice40", "generic", "machxo2"})
        ASSERT_EQ(Eval(std::string("load_library ") + library), TCL_OK) << Result();
    // The source tells measured data from guesswork: "specify" figures come with the cells,
    // "estimated" ones are nominal.
    EXPECT_EQ(tech::LoadedTechnology("ice40")->delaySource, "specify");
    EXPECT_EQ(tech::LoadedTechnology("machxo2")->delaySource, "estimated");
    CellTimingLibrary cells(1.0);
    // iCE40 HX look-up table, flip-flop and block RAM as Yosys' specify blocks give them.
    const CellTiming& lut = cells.Of(CellView("ice40", "SB_LUT4"));
    EXPECT_EQ(lut.source, DelaySource::kLibrary);
    // One path for each of the four inputs to the output, with separate delays for a rising and a
    // falling output.
    ASSERT_EQ(lut.comb.size(), 4u);
    EXPECT_EQ(lut.comb[0].rise, 449);
    EXPECT_EQ(lut.comb[0].fall, 386);
    const CellTiming& dff = cells.Of(CellView("ice40", "SB_DFFR"));
    // A single launch from the clock to Q, on the rising edge. The reset's way to Q is a
    // combinational path and is not counted here.
    ASSERT_EQ(dff.launch.size(), 1u);
    EXPECT_EQ(dff.launch[0].rise, 540);
    EXPECT_FALSE(dff.launch[0].falling);
    EXPECT_EQ(dff.comb.size(), 1u) << "the asynchronous reset reaches Q";
    EXPECT_EQ(dff.checks.size(), 2u);
    const CellTiming& ram = cells.Of(CellView("ice40", "SB_RAM40_4K"));
    EXPECT_EQ(ram.launch.size(), 16u) << "RCLK to every bit of RDATA";
    // A cell without delay data still gets an entry, marked as having no source, so asking for it
    // does not fail.
    EXPECT_EQ(cells.Of(CellView("ice40", "SB_MAC16")).source, DelaySource::kNone);
    // Nominal delays: a falling-edge flip-flop of the generic library, a
    // latch checked at the closing edge of its enable.
    const CellTiming& dffn = cells.Of(CellView("generic", "DFFN"));
    EXPECT_EQ(dffn.source, DelaySource::kEstimated);
    ASSERT_EQ(dffn.launch.size(), 1u);
    // The edge is a property of the launch itself, so a falling-edge flip-flop needs no separate
    // kind of cell.
    EXPECT_TRUE(dffn.launch[0].falling);
    const CellTiming& latch = cells.Of(CellView("generic", "LATCH"));
    ASSERT_EQ(latch.checks.size(), 1u);
    // The latch lets data through from the rising edge of its enable and is checked at the falling
    // one, so launch and check sit on opposite edges.
    EXPECT_FALSE(latch.launch[0].falling);
    EXPECT_TRUE(latch.checks[0].falling);
}

TEST_F(DelayBasisTest, LowPowerAndUltraPlusPartsHaveTheirOwnFigures) {
    ASSERT_EQ(Eval("load_library ice40"), TCL_OK) << Result();
    const tech::TechnologyFile* ice40 = tech::LoadedTechnology("ice40");
    // A part name and the figures it must select, in picoseconds.
    struct Case {
        const char* part;
        const char* variant; // "" the library's own (HX) figures
        double lutRise, clockToOut;
    };
    for (const Case& c : {
             Case{"", "", 449, 540},
             Case{"iCE40HX8K", "", 449, 540},
             Case{"iCE40LP1K", "lp", 662, 796},
             Case{"ice40up5k", "up", 1245, 1391},
         }) {
        SCOPED_TRACE(c.part);
        // The braces make the empty part name a word of its own. Without them the command would
        // only read the variable and not clear it.
        ASSERT_EQ(Eval(std::string("set part {") + c.part + "}"), TCL_OK) << Result();
        const DelaySettings settings = ReadDelaySettings(ice40);
        // The variant pointer is null when the library's own figures apply, as for no part and for
        // the HX part. The "ice40up5k" case shows that a name in lower case is recognized too.
        EXPECT_EQ(settings.variant ? settings.variant->name : "", c.variant);
        // The variant is given when the timing library is built, so each case builds its own.
        CellTimingLibrary cells(1.0, settings.variant);
        EXPECT_EQ(cells.Of(CellView("ice40", "SB_LUT4")).comb.at(0).rise, c.lutRise);
        EXPECT_EQ(cells.Of(CellView("ice40", "SB_DFFR")).launch.at(0).rise, c.clockToOut);
    }
}

TEST_F(DelayBasisTest, SpeedGradeAndWireLoadFromTheVariables) {
    ASSERT_EQ(Eval("load_library generic"), TCL_OK) << Result();
    const tech::TechnologyFile* generic = tech::LoadedTechnology("generic");
    // A script that sets the variables and the settings that must follow from it, including the
    // first warning.
    struct Case {
        const char* script;
        double derate;
        const char* wireLoad; // "" none
        const char* warning;  // "" none
    };
    // An unknown speed grade or table does not stop the run: it gives a warning and falls back to
    // a factor of 1.0 or the default table. The grade is accepted with a leading dash and in
    // capitals, and nowire_table wins over a table chosen by name.
    for (const Case& c : {
             Case{"", 1.0, "small", ""},
             Case{"set process slow", 1.3, "small", ""},
             Case{"set process -FAST", 0.8, "small", ""},
             Case{"set process turbo", 1.0, "small",
                  "Warning: speed grade turbo is not one of library generic (default slow fast): delays are "
                  "not "
                  "derated"},
             Case{"set wire_table medium", 1.0, "medium", ""},
             Case{"set wire_table huge", 1.0, "small",
                  "Warning: wire-load table huge is not one of library generic (small medium large): the "
                  "library's default is used"},
             Case{"set nowire_table TRUE; set wire_table large", 1.0, "", ""},
         }) {
        SCOPED_TRACE(c.script);
        // Puts the variables back to their defaults, so that a grade or table set by one case does
        // not leak into the next.
        Global_Var_Reset();
        ASSERT_EQ(Eval(c.script), TCL_OK) << Result();
        const DelaySettings settings = ReadDelaySettings(generic);
        EXPECT_DOUBLE_EQ(settings.derate, c.derate);
        // With wire loads switched off there is no table at all, and the pointer is null.
        EXPECT_EQ(settings.wireLoad ? settings.wireLoad->name : "", c.wireLoad);
        EXPECT_EQ(settings.warnings.empty() ? "" : settings.warnings.front(), c.warning);
    }
    // The estimate table of iCE40: entries, straight lines between, slope beyond.
    ASSERT_EQ(Eval("load_library ice40"), TCL_OK);
    const tech::WireLoad& estimate = tech::LoadedTechnology("ice40")->wireLoads.front();
    // A net without loads has no wire delay, though the first load already costs 250 ps. From
    // fanout 16 to 20 the delay grows by 160 ps, 40 for each further load.
    for (const auto& [fanout, ps] :
         std::vector<std::pair<size_t, double>>{{0, 0}, {1, 250}, {2, 330}, {3, 395}, {16, 1000}, {20, 1160}})
        EXPECT_DOUBLE_EQ(WireLoadDelay(estimate, fanout), ps) << fanout;
}

TEST_F(DelayBasisTest, CaptureEdgeAfterTheLaunchingEdge) {
    // Two clocks, the edge used on each, and the time expected from launch to capture.
    struct Case {
        ClockWaveform launch;
        bool launchFalling;
        ClockWaveform capture;
        bool captureFalling;
        double delta;
    };
    // Each waveform is its period, then the times of its rising and falling edge: "late" rises at
    // 2 and falls at 5 in every 10.
    const ClockWaveform ten{10, 0, 5}, narrow{10, 0, 3}, five{5, 0, 2.5}, seven{7, 0, 3.5}, late{10, 2, 5};
    // The answer is the smallest gap above zero between any launch edge and a later capture edge
    // as both clocks repeat. Edges at the same moment do not count, so a clock against itself
    // gives a full period. For periods 10 and 7, launches at 0, 10 and 20 meet captures at 7, 14
    // and 21, with gaps of 7, 4 and 1, so the result is 1.
    for (const Case& c : {
             Case{ten, false, ten, false, 10},     // the next rising edge
             Case{ten, false, ten, true, 5},       // half a period
             Case{narrow, false, narrow, true, 3}, // the pulse width
             Case{narrow, true, narrow, false, 7},
             Case{ten, false, five, false, 5},  // a faster capturing clock
             Case{five, false, ten, false, 5},  // every second launch meets the capture edge at 10
             Case{ten, false, seven, false, 1}, // launch at 20, capture at 21
             Case{ten, false, late, false, 2},  // the capturing clock is offset
         }) {
        EXPECT_DOUBLE_EQ(CaptureDelta(c.launch, c.launchFalling, c.capture, c.captureFalling), c.delta)
            << c.launch.period << " " << c.capture.period;
    }
}

} // namespace engine_test
