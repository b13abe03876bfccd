// Synthesis and place and route that honour the constraint store: kept
// hierarchy and signals, and pins from PIN_NUMBER.

#include "../synth/synth_fixture.h"
#include "engine/db/constraint_store.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine_test {

namespace fs = std::filesystem;

// Drives the demo design through Tcl commands and checks that stored constraints take effect in
// synthesis and in place and route. A test reads the demo first, then sets its constraints, then
// calls Optimize; after that it looks at the mapped netlist view, at the transcript, or at the
// files that place and route leaves in the work folder. The constraint store is one object shared
// by the whole process, so it is emptied after each test.
class ConstraintSynthesisTest : public SynthFixture {
protected:
    // The store lives for the process: the next test starts without it.
    void TearDown() override {
        zorovure::db::ConstraintStore::Get().Clear();
        SynthFixture::TearDown();
    }

    // Flattening is asked for on purpose: an instance that is still there afterwards was held by a
    // constraint. The transcript is cleared first, so a later TranscriptHas sees this run alone.
    void Optimize() {
        ClearTranscript();
        ASSERT_EQ(Eval("optimize -target ice40 -chip -hierarchy flatten"), TCL_OK) << Result();
    }
    static void* Mapped() { return View("work", "demo_top", "netlist"); }
    static std::string Text(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Several Yosys mappings of the demo, with and without the constraints.
TEST_F(ConstraintSynthesisTest, KeptHierarchyAndSignals) {
    struct Case {
        const char* constraint; // none: ""
        bool fifoKept, busyKept;
    };
    for (const Case& c :
         {Case{"", false, false},
          Case{"set_attribute -view .work.fifo_DEPTH_LOG2_4_WIDTH_8.rtl NOOPT 1", true, false},
          Case{"set_attribute -view .work.fifo_DEPTH_LOG2_4_WIDTH_8.rtl DONT_TOUCH 1", true, false},
          Case{"set_attribute -net .work.demo_top.rtl.busy PRESERVE_SIGNAL 1", false, true}}) {
        SCOPED_TRACE(c.constraint);
        // The cases share one interpreter, so the design and constraints of the previous case must
        // go before the demo is read again.
        ASSERT_EQ(Eval("clean_all"), TCL_OK);
        ReadDemo();
        ASSERT_EQ(Eval(c.constraint), TCL_OK) << Result();
        Optimize();
        ASSERT_NE(Mapped(), nullptr);
        EXPECT_EQ(hier_view_find_inst_by_name(Mapped(), "u_fifo") != nullptr, c.fifoKept);
        EXPECT_EQ(hier_view_find_net_by_name(Mapped(), "busy") != nullptr, c.busyKept);
    }
}

TEST_F(ConstraintSynthesisTest, ConstraintsWithoutEffectAreNamed) {
    ReadDemo();
    ASSERT_EQ(Eval("set_attribute -port .work.demo_top.rtl.push OUTPUT_LOAD 2"), TCL_OK);
    Optimize();
    EXPECT_TRUE(TranscriptHas("Info: optimize: the constraints OUTPUT_LOAD are kept but have no effect"));
}

TEST_F(ConstraintSynthesisTest, PinNumbersReachThePinFileAndThePlacement) {
    ReadDemo();
    ASSERT_EQ(Eval("set part iCE40HX8K; set package CT256; "
                   "set_attribute -port .work.demo_top.rtl.push PIN_NUMBER B5"),
              TCL_OK);
    Optimize();
    const std::string netlist = work_dir_ + "/demo_top.v";
    ASSERT_EQ(Eval("write " + netlist), TCL_OK) << Result();
    ASSERT_EQ(Eval("place_and_route " + netlist + " -target ice40"), TCL_OK) << Result();
    // The whole file is compared, so the one constrained port must give exactly one line and the
    // other ports none.
    EXPECT_EQ(Text(work_dir_ + "/demo_top.pcf"), "set_io push B5\n");
    EXPECT_NE(Text(work_dir_ + "/demo_top.par").find("constrained 'push' to bel"), std::string::npos);
}

} // namespace engine_test
