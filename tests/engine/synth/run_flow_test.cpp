// The flow bar's Read and Run Flow from engine variables alone, then place
// and route of the written netlist for an iCE40 HX8K, and an interrupt while
// nextpnr works.

#include "synth_fixture.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine_test {

namespace fs = std::filesystem;

class RunFlowTest : public SynthFixture {
protected:
    void SetUp() override {
        SynthFixture::SetUp();
        ASSERT_EQ(SetupSemiAuto(interp_), TCL_OK) << Result();
        output_ = work_dir_ + "/out/demo_top.v";
        fs::create_directories(work_dir_ + "/out");
    }

    // What the option pages push before a read, and the read and run the
    // flow bar sends.
    void ReadAndRun() {
        const std::string demo = DemoPath("");
        ASSERT_EQ(Eval("set input_file_list {{ " + demo + "demo_top.v " + demo + "fifo.v " + demo +
                       "traffic.vhd " + demo +
                       "blink.vhd }}; set module demo_top; set part iCE40HX8K; set package CT256; "
                       "set output_file {" +
                       output_ + "}"),
                  TCL_OK)
            << Result();
        for (const char* command :
             {"_gc_read_init", "_gc_run_init", "set target ice40", "_gc_read", "_gc_run"})
            ASSERT_EQ(Eval(command), TCL_OK) << command << ": " << Result();
    }

    static std::string Text(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string output_;
};

TEST_F(RunFlowTest, RunFromEngineVariablesThenPlaceAndRoute) {
    ReadAndRun();
    EXPECT_NE(Text(output_).find("SB_LUT4"), std::string::npos);
    const std::string summary = Text(work_dir_ + "/out/demo_top.sum");
    for (const char* line : {"Technology:   Lattice iCE40", "Part:         iCE40HX8K", "Package:      CT256",
                             "SB_LUT4", "I/O ports:    24 (11 inputs, 13 outputs, 0 bidirectional)"})
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
    EXPECT_EQ(app_get_present_design(0), View("work", "demo_top", "netlist"));
    // Place and route as the Lattice page sends it (no part arguments: iCE40
    // parts have no speed grades, so the device comes from part and package).
    ASSERT_EQ(Eval("place_and_route " + output_ + " -target ice40"), TCL_OK) << Result();
    for (const char* extension : {".asc", ".bin", ".par"}) {
        const std::string file = work_dir_ + "/out/demo_top" + extension;
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        EXPECT_GT(fs::file_size(file), 0u) << file;
    }
    EXPECT_NE(Text(work_dir_ + "/out/demo_top.par").find("Device utilisation"), std::string::npos);
    // A second run of a design already read maps it again.
    ASSERT_EQ(Eval("_gc_run_init"), TCL_OK) << Result();
    ASSERT_EQ(Eval("_gc_run"), TCL_OK) << Result();
}

TEST_F(RunFlowTest, InterruptDuringNextpnrEndsItAndKeepsTheMappedDesign) {
    ReadAndRun();
    void* netlist = View("work", "demo_top", "netlist");
    ASSERT_NE(netlist, nullptr);
    const int instances = hier_view_num_of_insts(netlist);
    using Clock = std::chrono::steady_clock;
    Clock::time_point interrupted;
    bool sent = false;
    ClearTranscript();
    // Interrupted once nextpnr reports its first step.
    OnUpdate([&] {
        if (!sent && TranscriptHas("Info: ")) {
            sent = true;
            interrupted = Clock::now();
            Tcl_GlobalEval(interp_, "_gui_interrupt_opt");
        }
    });
    EXPECT_EQ(Eval("place_and_route " + output_ + " -target ice40"), TCL_ERROR);
    const auto took = Clock::now() - interrupted;
    OnUpdate(nullptr);
    ASSERT_TRUE(sent);
    EXPECT_EQ(Result(), "Error: Interrupted by user");
    EXPECT_FALSE(TranscriptHas("Program finished normally"));
    for (const char* extension : {".asc", ".bin", ".par"})
        EXPECT_FALSE(fs::exists(work_dir_ + "/out/demo_top" + extension)) << extension;
    EXPECT_EQ(std::distance(fs::directory_iterator(work_dir_ + "/out"), fs::directory_iterator()), 2)
        << "only the netlist and its summary";
    EXPECT_EQ(View("work", "demo_top", "netlist"), netlist);
    EXPECT_EQ(hier_view_num_of_insts(netlist), instances);
    EXPECT_EQ(app_get_present_design(0), netlist);
    std::printf("interrupt ended nextpnr-ice40 after %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    // The next place and route runs to the end.
    ASSERT_EQ(Eval("place_and_route " + output_ + " -target ice40"), TCL_OK) << Result();
}

// A place and route that dies (killed nextpnr, failed icepack) leaves the
// last good report, placement and bitstream alone; its own report goes
// beside them and the transcript says where.
TEST_F(RunFlowTest, FailedPlaceAndRouteKeepsTheLastGoodResults) {
    ReadAndRun();
    ASSERT_EQ(Eval("place_and_route " + output_ + " -target ice40"), TCL_OK) << Result();
    const std::string base = work_dir_ + "/out/demo_top";
    std::map<std::string, std::string> good;
    for (const char* extension : {".asc", ".bin", ".par"})
        good[extension] = Text(base + extension);
    struct Case {
        const char* variable;
        const char* tool;
        const char* message;
    };
    const Case cases[] = {
        {"HALVARO_NEXTPNR_ICE40", "#!/bin/sh\necho 'Info: placing the design'\nkill -KILL $$\n",
         "Error: nextpnr-ice40 was killed by signal 9 (SIGKILL)"},
        {"HALVARO_ICEPACK", "#!/bin/sh\nexit 3\n", "Error: icepack failed (exit status 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string tool = work_dir_ + "/fake-tool";
        std::ofstream(tool) << c.tool;
        fs::permissions(tool, fs::perms::owner_all);
        ScopedEnv fake(c.variable, tool.c_str());
        ClearTranscript();
        EXPECT_EQ(Eval("place_and_route " + output_ + " -target ice40"), TCL_ERROR);
        EXPECT_EQ(Result(), c.message);
        for (const auto& [extension, bytes] : good)
            EXPECT_EQ(Text(base + extension), bytes) << extension << " of the last good run";
        EXPECT_TRUE(TranscriptHas("Info: place_and_route: the report of the failed run is in " + base +
                                  ".failed.par"));
        EXPECT_TRUE(fs::is_regular_file(base + ".failed.par"));
    }
    EXPECT_NE(Text(base + ".failed.par").find("Device utilisation"), std::string::npos)
        << "nextpnr's report of the run whose packing failed";
    ASSERT_EQ(Eval("place_and_route " + output_ + " -target ice40"), TCL_OK) << Result();
    EXPECT_FALSE(fs::exists(base + ".failed.par")) << "a good run leaves no failed report beside it";
}

// The run that writes a netlist of the iCE40 mapping also writes what
// nextpnr reads, so placing that netlist starts no Yosys of its own; a rename
// made after the write, or a netlist the library's clean-up changed, is
// placed from a Yosys run as before. Each case places the demo (seconds).
TEST_F(RunFlowTest, PlacingAWrittenNetlistNeedsNoFurtherYosysRun) {
    ReadAndRun();
    const std::string edif = work_dir_ + "/out/demo.edf", cleaned = work_dir_ + "/out/cleaned.edf";
    ASSERT_EQ(Eval("write -format EDIF {" + edif + "}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("auto_write -format EDIF {" + cleaned + "}"), TCL_OK) << Result();
    const std::string failing = work_dir_ + "/failing-yosys";
    std::ofstream(failing) << "#!/bin/sh\nexit 7\n";
    fs::permissions(failing, fs::perms::owner_all);
    {
        ScopedEnv noYosys("HALVARO_YOSYS", failing.c_str());
        ASSERT_EQ(Eval("place_and_route {" + edif + "} -target ice40"), TCL_OK) << Result();
        EXPECT_NE(Text(work_dir_ + "/out/demo.par").find("Device utilisation"), std::string::npos);
        EXPECT_EQ(Eval("place_and_route {" + cleaned + "} -target ice40"), TCL_ERROR);
        EXPECT_EQ(Result(), "Error: yosys failed (exit status 7)");
    }
    void* netlist = View("work", "demo_top", "netlist");
    hier_gen_struct* insts = hier_gen_create_and_init(netlist, 3, 4);
    hier_gen_advance(insts);
    ASSERT_FALSE(hier_gen_is_done(insts));
    ASSERT_EQ(hier_inst_set_name(hier_gen_get_current_element(insts), "renamed_after_write"), 1);
    hier_gen_destroy(insts);
    {
        ScopedEnv noYosys("HALVARO_YOSYS", failing.c_str());
        EXPECT_EQ(Eval("place_and_route {" + edif + "} -target ice40"), TCL_ERROR);
        EXPECT_EQ(Result(), "Error: yosys failed (exit status 7)");
    }
    ASSERT_EQ(Eval("place_and_route {" + edif + "} -target ice40"), TCL_OK) << Result();
}

TEST_F(RunFlowTest, ReadOptimizeAndWriteInOneCommand) {
    const std::string netlist = work_dir_ + "/out/counter.edf";
    ASSERT_EQ(Eval("do_ip  -target ice40 -area -effort quick -hierarchy auto  -output {" + netlist +
                   "} -design counter { " + FixturePath("counter.v") + " } "),
              TCL_OK)
        << Result();
    EXPECT_NE(Text(netlist).find("(edif"), std::string::npos);
    EXPECT_NE(Text(work_dir_ + "/out/counter.sum").find("SB_DFF"), std::string::npos);
}

} // namespace engine_test
