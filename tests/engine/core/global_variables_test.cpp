/*
 * Checks the engine's table of global variables, which is visible both as Tcl variables and
 * through C and C++ accessors. A value set on one side must show up converted on the other, and a
 * value that does not fit the variable's type must be refused without a trace. The tests therefore
 * change a variable on one side and read it back through several routes: TclVar for the Tcl side,
 * Engine for the stored text and Printed for the printable form. The fixture resets the table
 * around each test, so expected defaults such as 50 for auto_dissolve_limit hold at the start.
 */
#include "engine/core/globals.h"
#include "engine/core/version_text.h"
#include "engine_fixture.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace engine_test {
namespace {

class GlobalVariables : public EngineFixture {
protected:
    // print_global_variable hands over a buffer that the caller must release with vorta_free, so
    // the text is copied first. Null is mapped to a marker because a std::string cannot be built
    // from a null pointer.
    std::string Printed(const char* name) {
        char* text = print_global_variable(name);
        std::string copy = text ? text : "<null>";
        vorta_free(text);
        return copy;
    }
    // Unlike the printed form, this text is not released by the caller.
    std::string Engine(const char* name) {
        const char* text = get_global_string(name);
        return text ? text : "<null>";
    }
};

// One assignment and what must come of it: stored is the text expected on both sides after
// conversion, and truth is what get_global_boolean must return for it.
struct RoundTrip {
    const char* name;
    const char* tcl_value; // a Tcl word
    const char* stored;
    int truth;
};

TEST_F(GlobalVariables, SetInTclReachesTheTableConvertedByType) {
    // Boolean words are normalised to TRUE or FALSE, and "{ 42 }" loses its blanks. Choices are
    // lower-cased, so QUICK becomes quick, and TRUE given to report turns into brief. Numbers keep
    // their spelling, so 1e-3 stays 1e-3. Truth does not simply mean "has a value": full, quick
    // and file names give 0, while -5 gives 1. Despite its boolean look, gui_verbose keeps true as
    // written.
    const RoundTrip cases[] = {
        {"full_case", "true", "TRUE", 1},
        {"full_case", "0", "FALSE", 0},
        {"full_case", "Yes", "TRUE", 1},
        {"report", "full", "full", 0},
        {"report", "TRUE", "brief", 1},
        {"effort", "standard", "standard", 1},
        {"effort", "QUICK", "quick", 0},
        {"effort", "ipo", "ipo", 1},
        {"optimize_cpu_limit", "300", "300", 1},
        {"optimize_cpu_limit", "{ 42 }", "42", 1},
        {"optimize_cpu_limit", "-5", "-5", 1},
        {"input2register", "12.5", "12.5", 1},
        {"input2register", "2147483647", "2147483647", 1},
        {"register2output", "1e-3", "1e-3", 1},
        {"output_file", "{/tmp/a b/out.v}", "/tmp/a b/out.v", 0},
        {"hdl_input_location", "{inc/[x] $y}", "inc/[x] $y", 0},
        {"gui_verbose", "true", "true", 1},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.tcl_value);
        ASSERT_EQ(Eval(std::string("set ") + c.name + " " + c.tcl_value), TCL_OK) << Result();
        EXPECT_EQ(Engine(c.name), c.stored);
        EXPECT_EQ(TclVar(c.name), c.stored);
        // The set command itself returns the converted text, so a script that uses its result sees
        // the stored form.
        EXPECT_EQ(Result(), c.stored);
        EXPECT_EQ(get_global_boolean(c.name), c.truth);
        EXPECT_EQ(Printed(c.name), c.stored);
    }
}

TEST_F(GlobalVariables, TextThatDoesNotFitTheTypeIsRefusedAndChangesNothing) {
    // An integer variable takes no fraction and a real one no comma. In printf terms %s wants a
    // pointer, %n writes through one and "%f %f" needs two numbers, so none of these formats suits
    // a single floating value; one without a conversion would not show the value at all.
    const std::pair<const char*, const char*> cases[] = {
        {"optimize_cpu_limit", "abc"},
        {"optimize_cpu_limit", "5.5"},
        {"full_case", "maybe"},
        {"input2register", "1,5"},
        {"input2register", "ten"},
        {"report_delay_format_style", "%s"},
        {"report_delay_format_style", "%n%f"},
        {"report_delay_format_style", "%f %f"},
        {"report_delay_format_style", "no conversion"},
    };
    for (auto [name, text] : cases) {
        SCOPED_TRACE(std::string(name) + " " + text);
        // Read before the attempt, so the check holds for whatever default the variable has.
        std::string before = TclVar(name);
        EXPECT_EQ(Eval(std::string("set ") + name + " {" + text + "}"), TCL_ERROR);
        EXPECT_NE(Result().find("Error: value"), std::string::npos) << Result();
        EXPECT_EQ(TclVar(name), before);
        EXPECT_EQ(Printed(name), before);
    }
}

TEST_F(GlobalVariables, DelayFormatTakesOneFloatingConversion) {
    // In the last format %% is a literal percent sign, which leaves %.1e as the only conversion.
    for (const char* format : {"%.3f", "%8.2f ns", "%g", "%%%.1e"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(Eval(std::string("set report_delay_format_style {") + format + "}"), TCL_OK) << Result();
        EXPECT_EQ(Engine("report_delay_format_style"), format);
    }
}

TEST_F(GlobalVariables, UnsetStringsReadNotSet) {
    // A string without a value has two faces: Tcl and the printed form show the words "not set",
    // while get_global_string returns null.
    EXPECT_EQ(TclVar("output_file"), "not set");
    EXPECT_EQ(get_global_string("output_file"), nullptr);
    EXPECT_EQ(Printed("output_file"), "not set");

    ASSERT_EQ(Eval("set output_file out.v"), TCL_OK);
    EXPECT_EQ(Engine("output_file"), "out.v");
    // An empty string also reads as null in the engine, but Tcl keeps it empty and does not turn
    // it into "not set".
    ASSERT_EQ(Eval("set output_file \"\""), TCL_OK);
    EXPECT_EQ(get_global_string("output_file"), nullptr);
    EXPECT_EQ(TclVar("output_file"), "");
    // Assigning the placeholder words themselves counts as unsetting, so a script can save a
    // variable and write it back unchanged.
    ASSERT_EQ(Eval("set output_file {not set}"), TCL_OK);
    EXPECT_EQ(get_global_string("output_file"), nullptr);
    EXPECT_EQ(get_global_string("no_such_variable"), nullptr);
}

TEST_F(GlobalVariables, UnsetInTclLeavesTheVariableUnsetAndStillMirrored) {
    // After unset the variable exists again in Tcl with the placeholder text. The later set to on
    // still arrives as TRUE, so the link between the two sides survives the unset.
    ASSERT_EQ(Eval("set full_case TRUE; unset full_case"), TCL_OK) << Result();
    EXPECT_EQ(TclVar("full_case"), "not set");
    EXPECT_EQ(get_global_boolean("full_case"), 0);
    ASSERT_EQ(Eval("set full_case on"), TCL_OK) << Result();
    EXPECT_EQ(Engine("full_case"), "TRUE");
}

TEST_F(GlobalVariables, EngineSideChangesAreWrittenBackToTcl) {
    set_global_boolean("interactive_gui", 1);
    EXPECT_EQ(TclVar("interactive_gui"), "TRUE");
    EXPECT_EQ(get_global_boolean("interactive_gui"), 1);

    // A null value for a boolean means the bare option was given, and turns it on.
    EXPECT_EQ(set_global_unknown(0, "parallel_case", nullptr), TCL_OK);
    EXPECT_EQ(TclVar("parallel_case"), "TRUE");
    EXPECT_EQ(set_global_unknown(0, "optimize_cpu_limit", "120"), TCL_OK);
    EXPECT_EQ(TclVar("optimize_cpu_limit"), "120");
    // A refused value returns TCL_ERROR and leaves the earlier 120 in place on the Tcl side.
    EXPECT_EQ(set_global_unknown(0, "optimize_cpu_limit", "soon"), TCL_ERROR);
    EXPECT_EQ(TclVar("optimize_cpu_limit"), "120");
    EXPECT_EQ(set_global_unknown(0, "no_such_variable", "1"), TCL_ERROR);

    EXPECT_TRUE(zorovure::SetGlobalText("input2output", "7.25"));
    EXPECT_EQ(TclVar("input2output"), "7.25");
    EXPECT_EQ(zorovure::GlobalReal("input2output"), 7.25);
    EXPECT_EQ(zorovure::GlobalInteger("auto_dissolve_limit"), 50);
    EXPECT_FALSE(zorovure::SetGlobalText("auto_dissolve_limit", "many"));
    EXPECT_EQ(zorovure::GlobalText("auto_dissolve_limit"), "50");
    // The C++ accessor reports a string without a value as an empty optional, where the C one
    // returns null.
    EXPECT_FALSE(zorovure::GlobalText("output_file").has_value());
    EXPECT_TRUE(zorovure::GlobalBoolean("xlx_preserve_pins"));
}

TEST_F(GlobalVariables, TypesHelpTextsAndNames) {
    // The codes as these rows show them: 0 for text, 1 for an integer, 2 for a boolean, 3 for a
    // real number and -1 for an unknown name. A variable with named choices such as effort also
    // reports 2, so that code alone does not mean only TRUE and FALSE are possible.
    const std::pair<const char*, int> types[] = {
        {"comm_socket", 0}, {"optimize_cpu_limit", 1}, {"full_case", 2}, {"input2register", 3},
        {"effort", 2},      {"no_such_variable", -1},
    };
    for (auto [name, type] : types)
        EXPECT_EQ(get_global_var_type(name), type) << name;
    EXPECT_STRNE(get_global_var_help("output_file"), "");
    // A known variable without a help text gives an empty string; only an unknown name gives null.
    EXPECT_STREQ(get_global_var_help("registry_version"), "");
    EXPECT_EQ(get_global_var_help("no_such_variable"), nullptr);
    EXPECT_TRUE(is_global_variable("list_design_object_separator"));
    // Option words and null are both valid questions here and are answered with false.
    EXPECT_FALSE(is_global_variable("-hierarchy"));
    EXPECT_FALSE(is_global_variable(nullptr));
    EXPECT_EQ(Engine("registry_base_name"), "Dravenor");
    EXPECT_EQ(Engine("registry_product_name"), "Halvaro");
    EXPECT_EQ(Engine("registry_version"), zorovure::ShortVersion());
    EXPECT_EQ(Engine("list_design_object_separator"), ".");
    EXPECT_EQ(get_global_string("log"), nullptr);
}

TEST_F(GlobalVariables, ResetRestoresDefaultsAndClearsModifiedMarks) {
    ASSERT_EQ(Eval("set auto_dissolve_limit 7; set full_case TRUE; set output_file x.v"), TCL_OK);
    // The modified mark is set by hand and is separate from the value: full_case was changed
    // above, yet its mark is still 0.
    set_global_modified("auto_dissolve_limit", 1);
    set_global_modified("output_file", 1);
    EXPECT_EQ(get_global_modified("auto_dissolve_limit"), 1);
    EXPECT_EQ(get_global_modified("full_case"), 0);
    set_global_modified("output_file", 0);
    EXPECT_EQ(get_global_modified("output_file"), 0);
    // Marked again so that the reset below has a second mark to clear, this time on a string
    // variable.
    set_global_modified("output_file", 1);

    // The interpreter is still alive at this point, so the defaults must reach the Tcl variables
    // as well as the table.
    Global_Var_Reset();
    EXPECT_EQ(TclVar("auto_dissolve_limit"), "50");
    EXPECT_EQ(TclVar("full_case"), "FALSE");
    EXPECT_EQ(TclVar("output_file"), "not set");
    EXPECT_EQ(get_global_modified("auto_dissolve_limit"), 0);
    EXPECT_EQ(get_global_modified("output_file"), 0);
}

// Every variable the front end names, option groups and session alike.
const std::vector<std::string> kFrontEndNames = {
    "comm_socket",
    "cross_probe_tool_name",
    "noopt",
    "hdl_input_location",
    "input_file_list",
    "output_file",
    "novendor_constraint_file",
    "timing_file",
    "control",
    "source",
    "work_library",
    "target",
    "module",
    "parameters",
    "full_case",
    "parallel_case",
    "entity",
    "architecture",
    "generic",
    "vhdl_87",
    "design",
    "sdf_hierarchical_names",
    "sdf_type",
    "preserve_dangling_net",
    "xlx_preserve_gsr",
    "xlx_preserve_gts",
    "xlx_preserve_pins",
    "verilog_write_arrays",
    "vhdl_write_bit",
    "vhdl_write_bit_vector",
    "vhdl_write_87",
    "vhdl_write_arrays",
    "edifout_ground_net_name",
    "edifout_power_net_name",
    "edif_write_arrays",
    "edifout_power_ground_style_is_net",
    "edifout_write_noopted_contents",
    "sdf_names_style",
    "sdf_write_flat_netlist",
    "input2register",
    "register2register",
    "register2output",
    "input2output",
    "process",
    "part",
    "package",
    "wire_table",
    "voltage",
    "temp",
    "max_pt",
    "max_fanout_load",
    "max_fanin",
    "lut_max_fanout",
    "max_cap_load",
    "force_user_load_values",
    "pack_clbs",
    "write_clb_packing",
    "xlx_fast_slew",
    "use_f5map",
    "use_qclk_bufs",
    "max_lock_lcells",
    "use_f6_lut",
    "timespec_generate",
    "virtex_use_lowskew",
    "virtex_map_iob_registers",
    "altera_map_complex_ios",
    "altera_map_ram_in_ram_slice",
    "virtex2_clock_mux",
    "extended_mach_flow",
    "lut_map",
    "complex_ios",
    "insert_global_bufs",
    "altera_use_cascades",
    "altera_add_carry_sum",
    "flex_lock_lcells",
    "infer_gsr",
    "map_muxf5",
    "map_muxf6",
    "virtex2_multipliers",
    "write_lut_binding",
    "extract_mac",
    "extract_srl",
    "nowrite_eqn",
    "nologic_rep",
    "global_sr",
    "include_gates",
    "exclude_gates",
    "preference_filename",
    "modgen_select",
    "use_dffenable",
    "extract_counter",
    "extract_decoder",
    "extract_ram",
    "extract_rom",
    "encoding",
    "sch_showcommands",
    "lattice_exec_path",
    "quartus_exec_path",
    "maxplusii_exec_path",
    "xilinx_exec_path",
    "report_area_file",
    "cell_usage",
    "hierarchy",
    "all_leafs",
    "report_delay_detail",
    "wire_tree",
    "report_delay_slack_threshold",
    "report_delay_arrival_threshold",
    "crit_paths_from",
    "crit_paths_to",
    "crit_paths_thru",
    "crit_paths_not_thru",
    "num_crit_paths",
    "propagate_clock_delay",
    "crit_path_no_int_terminals",
    "crit_path_no_io_terminals",
    "crit_path_report_input_pins",
    "crit_path_report_input_nets",
    "crit_path_longest",
    "clock_frequency",
    "crit_path_rpt",
    "optimize_for",
    "report",
    "resource_sharing",
    "transformations",
    "bubble_tristates",
    "delay_break_loops",
    "tristate_map",
    "nowire_table",
    "critical_path_clustering",
    "optimize_cpu_limit",
    "effort",
    "pass",
    "hierarchy_auto",
    "hierarchy_preserve",
    "hierarchy_flatten",
    "auto_dissolve_limit",
    "asic_auto_dissolve_limit",
    "interactive_gui",
    "gui_mode",
    "gui_verbose",
    "debug_function_timer",
    "auto_close_dbrowser",
    "debug_ini_files",
    "registry_base_name",
    "registry_product_name",
    "registry_version",
    "list_design_object_separator",
    "report_delay_format_style",
    "dont_restore_design",
    "dont_save_design",
    "qsmr_socket",
    "log",
};

TEST_F(GlobalVariables, GeneratorWalksEveryVariableOnce) {
    // The set drops repeated names while count does not, so the two agree only if no name came up
    // twice.
    std::set<std::string> walked;
    st_generator* gen = glob_var_init_gen();
    ASSERT_NE(gen, nullptr);
    char* name = nullptr;
    int count = 0;
    while (st_gen(gen, &name, nullptr)) {
        ++count;
        walked.insert(name);
        EXPECT_GE(get_global_var_type(name), 0) << name;
        EXPECT_NE(TclVar(name), "<missing>") << name;
    }
    st_free_gen(gen);
    EXPECT_EQ(count, int(walked.size()));
    // The check goes one way: each listed name must be in the table, but the table may hold
    // further ones.
    for (const std::string& expected : kFrontEndNames)
        EXPECT_TRUE(walked.count(expected)) << expected;
}

TEST_F(GlobalVariables, DeletingAnotherInterpreterKeepsTheValues) {
    ASSERT_EQ(Eval("set auto_dissolve_limit 9"), TCL_OK);
    // The second interpreter is set up and deleted while the first is in use. The values belong to
    // the engine and not to one interpreter, so the 9 set through the first must survive.
    Tcl_Interp* other = Tcl_CreateInterp();
    ASSERT_EQ(Tcl_AppInit(other), TCL_OK);
    Tcl_DeleteInterp(other);
    EXPECT_EQ(Engine("auto_dissolve_limit"), "9");
}

TEST_F(GlobalVariables, LongValuesRoundTrip) {
    // 1 << 20 is 1048576 characters, far more than a fixed line buffer would hold. One value goes
    // from Tcl to the engine and another the opposite way, and both must come back uncut.
    std::string long_text(1 << 20, 'x');
    // Setting the variable through the Tcl C call must reach the engine just as a set command in a
    // script does.
    Tcl_SetVar(interp_, "output_file", long_text.c_str(), TCL_GLOBAL_ONLY);
    EXPECT_EQ(Engine("output_file"), long_text);
    EXPECT_EQ(Printed("output_file"), long_text);
    EXPECT_TRUE(zorovure::SetGlobalText("crit_paths_from", long_text));
    EXPECT_EQ(TclVar("crit_paths_from"), long_text);
}

} // namespace
} // namespace engine_test
