// The netlists the engine writes are the design: the Verilog netlist of a
// mapped counter, FIFO and VHDL state machine is proven equivalent to the
// RTL by Yosys (equiv_make, equiv_simple, equiv_induct), and the VHDL netlist
// analyses and elaborates with GHDL in each of the writer's styles.

#include "engine/runner/tool_runner.h"
#include "synth_fixture.h"

#include <filesystem>
#include <fstream>

namespace engine_test {

// Each design case runs through two parameterised tests that share one way in: ReadCase loads the
// sources, the case's settings are applied, and optimize maps the design to the case's library.
// The Verilog test writes the design once before mapping and once after, then has Yosys compare
// the two files. The VHDL test maps once and writes the same result in four styles, each analysed
// and elaborated by GHDL. A separate test does this for the whole demo design. Both tools run as
// outside programs, and their output reaches the failure message.
struct DesignCase {
    const char* name;
    const char* top;
    std::vector<std::string> read; // engine commands; FILE: a fixture, DEMO: the demo folder
    const char* library;
    const char* settings; // engine variables set before optimizing
};

// GoogleTest prints a parameter through this operator when a test fails; without it the struct
// would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const DesignCase& c) {
    return out << c.name;
}

class NetlistEquivalenceTest : public SynthFixture, public ::testing::WithParamInterface<DesignCase> {
protected:
    // The iCE40 simulation models of the logic cells: the whole library
    // takes Yosys a minute and a half to read.
    std::string Ice40Models() const {
        // The models are found relative to the program: /usr/bin/yosys leads to
        // /usr/bin/../share/yosys/ice40/cells_sim.v.
        const auto yosys = zorovure::runner::FindProgram("yosys", nullptr);
        std::ifstream in(std::filesystem::path(yosys.value_or("")).parent_path().string() +
                         "/../share/yosys/ice40/cells_sim.v");
        std::string out, line;
        // Lines ahead of the first module are all kept, so directives given there still apply to
        // the modules picked out below.
        bool preamble = true, keep = false;
        while (std::getline(in, line)) {
            if (line.rfind("module ", 0) == 0) {
                preamble = false;
                // The name runs from column 7 to the first space or bracket: in "module SB_LUT4 ("
                // that is at 14, so 14 - 7 = 7 characters are taken. The SB_DFF prefix takes in
                // every flip-flop variant.
                const std::string name = line.substr(7, line.find_first_of(" (", 7) - 7);
                keep = name == "SB_LUT4" || name == "SB_CARRY" || name.rfind("SB_DFF", 0) == 0;
            }
            if (preamble || keep)
                out += line + "\n";
            // Tested after the line was added, so a kept module gets its endmodule; text between
            // modules is then dropped until the next wanted one.
            if (line.rfind("endmodule", 0) == 0)
                keep = false;
        }
        const std::string path = work_dir_ + "/ice40_models.v";
        std::ofstream(path) << out;
        return path;
    }

    void ReadCase(const DesignCase& design) {
        // The command is copied because its markers are replaced in place and the case is shared
        // by both tests. FILE:counter.v becomes the fixture folder followed directly by counter.v,
        // so the folder must end in a separator. The inner loop runs until no marker is left, so a
        // folder must not contain a marker itself.
        for (std::string command : design.read) {
            for (const auto& [marker, folder] :
                 {std::pair<std::string, std::string>{"FILE:", FixturePath("")},
                  std::pair<std::string, std::string>{"DEMO:", DemoPath("")}})
                for (size_t at; (at = command.find(marker)) != std::string::npos;)
                    command.replace(at, marker.size(), folder);
            ASSERT_EQ(Eval(command), TCL_OK) << command << ": " << Result();
        }
    }

    // Yosys proves the mapped netlist (with the library's simulation
    // models) equivalent to the RTL.
    static bool Equivalent(const std::string& gold, const std::string& gate, const std::string& top,
                           const std::string& models, std::string& log) {
        // Both sides are brought to the same form: processes become cells, the hierarchy is
        // flattened and memories become registers and logic. Stashing clears the working design,
        // so the netlist can be read although its top has the same name. The models are read with
        // the netlist so that flatten can replace library cells by their logic. equiv_make then
        // pairs signals by name, and equiv_status -assert makes Yosys fail if any pair stays
        // unproven, which is what the return value reports.
        const std::string script = "read_verilog " + gold + "; hierarchy -top " + top +
                                   "; proc; flatten; memory; opt_clean; rename " + top +
                                   " gold; design -stash gold; read_verilog " + models + "; read_verilog " +
                                   gate + "; hierarchy -top " + top +
                                   "; proc; flatten; memory; opt_clean; rename " + top +
                                   " gate; design -stash gate; design -copy-from gold -as gold gold; design "
                                   "-copy-from gate -as gate gate; "
                                   "equiv_make gold gate equiv; hierarchy -top equiv; async2sync; "
                                   "equiv_simple -seq 5; equiv_induct -seq 5; "
                                   "equiv_status -assert";
        std::vector<std::string> output;
        const bool ok = RunProgram("yosys", {"-q", "-p", script}, &output);
        // Warnings are left out so that the failure message shows the errors and the unproven
        // signals.
        for (const auto& line : output)
            if (line.find("Warning") == std::string::npos)
                log += line + "\n";
        return ok;
    }
};

TEST_P(NetlistEquivalenceTest, VerilogNetlistEqualsTheRtl) {
    const DesignCase& design = GetParam();
    ReadCase(design);
    const std::string gold = work_dir_ + "/gold.v", gate = work_dir_ + "/gate.v";
    // This must come before optimize, which makes the mapped view the present design. Writing
    // Verilog also turns a VHDL source into something read_verilog accepts.
    ASSERT_EQ(Eval("write -format Verilog {" + gold + "}"), TCL_OK) << Result();
    ASSERT_EQ(Eval(design.settings), TCL_OK) << Result();
    ASSERT_EQ(Eval(std::string("optimize -target ") + design.library + " -chip -area -hierarchy flatten"),
              TCL_OK)
        << Result();
    ASSERT_EQ(Eval("write {" + gate + "}"), TCL_OK) << Result();
    // Every library but generic gets the iCE40 models, so a case for another family needs a branch
    // of its own here.
    const std::string models = std::string(design.library) == "generic"
                                   ? std::string(HALVARO_INSTALL_ROOT) + "/lib/generic_cells.v"
                                   : Ice40Models();
    std::string log;
    EXPECT_TRUE(Equivalent(gold, gate, design.top, models, log)) << log;
}

TEST_P(NetlistEquivalenceTest, VhdlNetlistElaboratesWithGhdl) {
    const DesignCase& design = GetParam();
    ReadCase(design);
    ASSERT_EQ(Eval(design.settings), TCL_OK) << Result();
    ASSERT_EQ(Eval(std::string("optimize -target ") + design.library + " -chip -area -hierarchy preserve"),
              TCL_OK)
        << Result();
    struct Style {
        const char* settings;
        const char* standard;
    };
    for (const Style& style :
         {Style{"", "93"}, Style{"set vhdl_write_87 TRUE", "87"}, Style{"set vhdl_write_arrays FALSE", "93"},
          Style{"set vhdl_write_bit bit; set vhdl_write_bit_vector bit_vector", "08"}}) {
        SCOPED_TRACE(style.settings);
        // Engine variables outlive a pass, so all four are reset before the style's own settings:
        // the third style would otherwise still write VHDL-87 from the second.
        ASSERT_EQ(
            Eval(std::string(
                     "set vhdl_write_87 FALSE; set vhdl_write_arrays TRUE; set vhdl_write_bit std_logic; "
                     "set vhdl_write_bit_vector std_logic_vector; ") +
                 style.settings),
            TCL_OK)
            << Result();
        // The work folder is named after the standard, since GHDL libraries of different standards
        // do not mix. The first and third styles share ghdl93, where the second analysis replaces
        // the units of the first.
        const std::string netlist = work_dir_ + "/netlist.vhd",
                          library = work_dir_ + "/ghdl" + style.standard;
        ASSERT_EQ(Eval("write -format VHDL {" + netlist + "}"), TCL_OK) << Result();
        std::filesystem::create_directories(library);
        std::vector<std::string> output;
        const std::string std = std::string("--std=") + style.standard;
        EXPECT_TRUE(RunProgram("ghdl", {"-a", std, "--workdir=" + library, netlist}, &output))
            << (output.empty() ? "" : output.front());
        output.clear();
        // Elaboration starts at the top and binds component instances to the entities analysed
        // just before, so it needs the same standard and work folder.
        EXPECT_TRUE(RunProgram("ghdl", {"-e", std, "--workdir=" + library, design.top}, &output))
            << (output.empty() ? "" : output.front());
    }
}

// The demonstration design kept in its hierarchy: an entity per module, bound
// to the component instances of the modules above it.
TEST_F(SynthFixture, DemoVhdlNetlistKeepsItsHierarchy) {
    ReadDemo();
    ASSERT_EQ(Eval("optimize -target ice40 -chip -hierarchy preserve"), TCL_OK) << Result();
    const std::string netlist = work_dir_ + "/demo.vhd", library = work_dir_ + "/ghdl";
    ASSERT_EQ(Eval("write {" + netlist + "}"), TCL_OK) << Result();
    std::ifstream in(netlist);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* entity : {"entity traffic is", "entity blink_counter is", "entity demo_top is"})
        EXPECT_NE(text.find(entity), std::string::npos) << entity;
    std::filesystem::create_directories(library);
    std::vector<std::string> output;
    EXPECT_TRUE(RunProgram("ghdl", {"-a", "--workdir=" + library, netlist}, &output))
        << (output.empty() ? "" : output.front());
    EXPECT_TRUE(RunProgram("ghdl", {"-e", "--workdir=" + library, "demo_top"}, &output))
        << (output.empty() ? "" : output.front());
}

// The last argument names each test after its case. Names must be unique and hold only letters,
// digits and underscores, which is why the second counter case is not called by its top.
INSTANTIATE_TEST_SUITE_P(
    Designs, NetlistEquivalenceTest,
    ::testing::Values(
        DesignCase{"counter", "counter", {"read -design counter {FILE:counter.v}"}, "ice40", ""},
        DesignCase{"counter_generic", "counter", {"read -design counter {FILE:counter.v}"}, "generic", ""},
        // A memory in block RAM keeps state no induction can match; in flip-flops it can.
        DesignCase{"fifo", "fifo", {"read -design fifo {DEMO:fifo.v}"}, "ice40", "set extract_ram FALSE"},
        DesignCase{"state_machine",
                   "traffic",
                   {"read -format VHDL -design traffic {DEMO:traffic.vhd}"},
                   "ice40",
                   "set encoding OneHot"}),
    [](const ::testing::TestParamInfo<DesignCase>& info) { return std::string(info.param.name); });

} // namespace engine_test
