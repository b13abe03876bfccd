// Bad input to synthesis: an unknown target, an output folder that cannot be
// written, a missing nextpnr-ice40, a corrupt technology file, a failing or
// interrupted mapping. Each gives a clear "Error: ..." and keeps what was there.

#include "synth_fixture.h"

#include <filesystem>
#include <fstream>

namespace engine_test {

namespace fs = std::filesystem;

// Drives optimize, write, place_and_route and load_library into errors and compares the messages,
// either whole or by their beginning. SetUp reads the design top and clears the notifications, so
// ExpectRtlKept can tell that a failed command made no netlist view and sent no notice. That check
// suits only tests in which no mapping succeeds; the tests of writing and of place and route first
// run optimize with success and look at files instead. The technology file test builds its own
// library folder and points the engine at it.
class BadInputTest : public SynthFixture {
protected:
    void SetUp() override {
        SynthFixture::SetUp();
        ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
        rtl_ = View("work", "top", "rtl");
        ClearNotifications();
    }
    // The design as read: the same handles, present design, no notice sent.
    void ExpectRtlKept() {
        EXPECT_EQ(View("work", "top", "rtl"), rtl_);
        // A mapping that failed half way must not leave a netlist view beside the design as read.
        EXPECT_EQ(View("work", "top", "netlist"), nullptr);
        EXPECT_EQ(app_get_present_design(0), rtl_);
        EXPECT_TRUE(Notifications().empty());
    }
    void* rtl_ = nullptr;
};

TEST_F(BadInputTest, UnknownTarget) {
    EXPECT_EQ(Eval("optimize .work.top.rtl -target no_such_family -chip"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: Technology library no_such_family not found (no lib/no_such_family.syn)");
    // The target is a library name that the engine turns into lib/<name>.syn, as the message above
    // shows. A name with a path in it is refused as such and not looked up.
    EXPECT_EQ(Eval("optimize .work.top.rtl -target ../lib/ice40 -chip"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: \"../lib/ice40\" is not a technology library name");
    EXPECT_EQ(Eval("optimize .work.top.rtl -chip"), TCL_ERROR);
    EXPECT_NE(Result().find("no target technology"), std::string::npos) << Result();
    EXPECT_EQ(Eval("optimize .work.nothing.rtl -target ice40"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: optimize: .work.nothing.rtl is not a view of the design");
    ExpectRtlKept();
}

TEST_F(BadInputTest, MappingThatFailsOrIsInterruptedKeepsTheDesign) {
    ASSERT_EQ(Eval("load_library ice40"), TCL_OK) << Result();
    // The library is loaded ahead and its notices dropped, so whatever ExpectRtlKept finds at the
    // end comes from the failed mappings.
    ClearNotifications();
    {
        // This program does nothing and exits with status 1, which gives the status in the
        // expected message.
        ScopedEnv yosys("HALVARO_YOSYS", "/bin/false");
        EXPECT_EQ(Eval("optimize -target ice40 -chip"), TCL_ERROR);
        EXPECT_EQ(Result(), "Error: yosys failed (exit status 1)");
    }
    bool sent = false;
    OnUpdate([&] {
        // Updates may come many times in one run; the flag sends the interrupt at the first of
        // them and not again.
        if (!sent) {
            sent = true;
            Tcl_GlobalEval(interp_, "_gui_interrupt_opt");
        }
    });
    EXPECT_EQ(Eval("optimize -target ice40 -chip"), TCL_ERROR);
    // Removed before the next command, since the callback refers to the local flag.
    OnUpdate(nullptr);
    EXPECT_EQ(Result(), "Error: Interrupted by user");
    {
        ScopedEnv yosys("HALVARO_YOSYS", "/bin/false");
        EXPECT_EQ(Eval("pre_optimize -common_logic"), TCL_ERROR);
    }
    ExpectRtlKept();
}

TEST_F(BadInputTest, OutputThatCannotBeWritten) {
    // Writing needs a finished mapping, so this one has to succeed. The design then has more than
    // its rtl view, and ExpectRtlKept would no longer hold.
    ASSERT_EQ(Eval("optimize -target ice40 -chip"), TCL_OK) << Result();
    EXPECT_EQ(Eval("write /no_such_folder/top.v"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: Cannot write /no_such_folder/top.v: No such file or directory");
    // The work folder itself is given as the output file.
    EXPECT_EQ(Eval("write -format Verilog {" + work_dir_ + "}"), TCL_ERROR);
    EXPECT_NE(Result().find("it is a folder"), std::string::npos) << Result();
    // A netlist that fails half way leaves the earlier file as it was.
    const std::string netlist = work_dir_ + "/top.v";
    std::ofstream(netlist) << "the earlier netlist\n";
    {
        ScopedEnv yosys("HALVARO_YOSYS", "/bin/false");
        EXPECT_EQ(Eval("write {" + netlist + "}"), TCL_ERROR);
    }
    std::ifstream in(netlist);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "the earlier netlist");
    // A temporary would lie beside the output under a hidden name beginning with ".top.v"; none
    // may remain after the failed write.
    for (const auto& entry : fs::directory_iterator(work_dir_))
        EXPECT_NE(entry.path().filename().string().rfind(".top.v", 0), 0u) << "a temporary left behind";
    struct Case {
        const char* command;
        const char* error;
    };
    // The format comes from -format or else from the file's extension, so both ways of asking are
    // covered. Only the start of each message is compared, which leaves the engine free to add
    // advice after it.
    for (const Case& c : {
             Case{"write top.xnf", "Error: write: XNF output is not available: no tool here reads it"},
             Case{"write -format NCF top.ncf", "Error: write: NCF output is not available"},
             Case{"write -format Preference top.prf", "Error: write: Preference output is not available"},
             Case{"write top.xdb", "Error: write: XDB output is not available"},
             Case{"write top.txt", "Error: write: the format of top.txt is not known"},
             Case{"write -downto CELLS top.v", "Error: write: -downto takes PRIMITIVES, not CELLS"},
             Case{"auto_write", "Error: auto_write: one output file is needed"},
         }) {
        EXPECT_EQ(Eval(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(Result().rfind(c.error, 0), 0u) << c.command << ": " << Result();
    }
}

TEST_F(BadInputTest, PlaceAndRouteWithoutItsTools) {
    ASSERT_EQ(Eval("set part iCE40HX1K; optimize -target ice40 -chip"), TCL_OK) << Result();
    const std::string netlist = work_dir_ + "/top.v";
    // The netlist must be on disk, so that the missing program is the only reason left for the
    // next command to fail.
    ASSERT_EQ(Eval("write {" + netlist + "}"), TCL_OK) << Result();
    {
        ScopedEnv nextpnr("HALVARO_NEXTPNR_ICE40", "/no/such/nextpnr-ice40");
        EXPECT_EQ(Eval("place_and_route " + netlist + " -target ice40"), TCL_ERROR);
        EXPECT_EQ(Result(),
                  "Error: place_and_route: nextpnr-ice40 is not installed (Debian packages nextpnr-ice40 "
                  "and fpga-icestorm), or name it with HALVARO_NEXTPNR_ICE40");
    }
    struct Case {
        const char* command;
        const char* error;
    };
    // The first two and the last are refused for their target, whose vendor tools are not
    // available. The third asks for ice40 with a Xilinx part, so the mismatch of part and target
    // is what gets reported.
    for (const Case& c : {
             Case{"place_and_route top.v -target xc7 -part xc7a35t -speed_grade 1",
                  "Error: place_and_route: the vendor's place-and-route tools for Xilinx 7-series are not "
                  "available"},
             Case{"place_and_route top.v -target cycloneive -quartus_compile -quartus_ba_sim -ba_format "
                  "Verilog",
                  "Error: place_and_route: the vendor's place-and-route tools for Intel Cyclone IV E"},
             Case{"place_and_route top.v -target ice40 -part xc7a35t",
                  "Error: place_and_route: xc7a35t is no iCE40"},
             Case{"floorplan top.v  -target xc7 -part xc7a35t -speed_grade 1",
                  "Error: floorplan: the vendor's floor planner for Xilinx 7-series is not available here"},
         }) {
        EXPECT_EQ(Eval(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(Result().rfind(c.error, 0), 0u) << c.command << ": " << Result();
    }
    // The results would take the netlist's base name, so top.v would give top.asc, top.bin and
    // top.par. A refused run must create none of them.
    for (const char* extension : {".asc", ".bin", ".par"})
        EXPECT_FALSE(fs::exists(work_dir_ + "/top" + extension)) << extension;
}

TEST_F(BadInputTest, CorruptTechnologyFile) {
    const std::string root = work_dir_ + "/root";
    fs::create_directories(root + "/lib");
    // The variable makes the engine look for libraries under this root, so "load_library bad"
    // reads the lib/bad.syn written below.
    ScopedEnv quasmir("QUASMIR", root.c_str());
    const std::string header = "halvaro_technology 1\nlibrary bad\nkind FPGA\n";
    struct Case {
        std::string text;
        // Zero means that no line is checked, as for an empty file or a library whose name does
        // not match its file.
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"", 0, "the file is empty"},
        {"library bad\n", 1, "not a technology file"},
        {"halvaro_technology 7\n", 1, "format version 7 is newer than this engine reads"},
        {header + "script synth -top {top}\nbogus 1\n", 5, "unknown record \"bogus\""},
        {header + "script synth {nope}\n", 4, "unknown placeholder {nope}"},
        {header + "script synth {delay}\n", 4,
         "the script uses {delay} but no switch record gives its words"},
        {header + "script synth\ncell A\n  pin Y output 99999 -\nend\n", 6, "the pin width \"99999\""},
        {header + "script synth\ncell A\n  area -1\nend\n", 6, "the area \"-1\" is not a number"},
        {header + "script synth\ncell A\n  pin Y output 1 -\n  pin Y output 1 -\nend\n", 7,
         "pin Y of cell A is given twice"},
        {header + "script synth\ncell A\n  pin Y output 1 -\n", 6, "the cell block has no end"},
        {header + "script synth\ncell A\n  lut INIT I0\nend\n", 7, "the lut of cell A names no pin I0"},
        {header + "title \"open\n", 4, "a quoted word has no closing quote"},
        {header + "delay_data guessed \"x\"\n", 4, "delay_data is specify or estimated, not guessed"},
        {header + "script synth\ncell A\n  pin C input 1 clock\n  pin Q output 1 -\n  delay C Q 1 1 "
                  "sideways\nend\n",
         8, "a timing edge is posedge or negedge, not sideways"},
        {header + "script synth\ncell A\n  pin D input 2 -\n  pin Q output 1 -\n  delay D[2] Q 1 1\nend\n", 9,
         "a timing arc of cell A names a pin it does not have"},
        {header + "script synth\ncell A\n  pin D input 1 -\n  setup D C 5\nend\n", 8,
         "a timing arc of cell A names a pin it does not have"},
        {header + "delay_variant lp iCE40LP* \"LP\"\ndelay_variant lp iCE40UP* \"UP\"\n", 5,
         "delay_variant lp is given twice"},
        {header + "script synth\ncell A\n  pin Q output 1 -\n  variant lp\nend\n", 7,
         "cell A names the undeclared delay_variant lp"},
        {header + "delay_variant lp iCE40LP* \"LP\"\nscript synth\ncell A\n  pin C input 1 clock\n"
                  "  pin Q output 1 -\n  delay C Q 1 1 posedge\n  variant lp\n  delay C D 2 2 posedge\nend\n",
         12, "a timing arc of cell A names a pin it does not have"},
        {"halvaro_technology 1\nlibrary other\nkind FPGA\nscript synth\n", 0, "names library other, not bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The same file is overwritten for each case, and the temporary stream closes it before
        // the load.
        std::ofstream(root + "/lib/bad.syn") << c.text;
        ClearNotifications();
        EXPECT_EQ(Eval("load_library bad"), TCL_ERROR);
        EXPECT_NE(Result().find(c.reason), std::string::npos) << Result();
        if (c.line > 0) {
            EXPECT_NE(Result().find("(" + root + "/lib/bad.syn, line " + std::to_string(c.line) + ")"),
                      std::string::npos)
                << Result();
        }
        // A library that failed to load must not stay registered, or a later command could find it
        // half filled.
        EXPECT_EQ(hier_libset_find_library_by_name(hier_get_global_libset(), "bad"), nullptr);
        EXPECT_TRUE(Notifications().empty());
    }
    ExpectRtlKept();
}

} // namespace engine_test
