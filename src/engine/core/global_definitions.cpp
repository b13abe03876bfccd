// Every engine global variable with its type, default and help text. An empty
// default leaves the variable unset ("not set"); an empty help text marks an
// advanced variable.

#include "engine/core/delay_format_check.h"
#include "engine/core/global_table.h"
#include "halvaro_version.h"

namespace zorovure {

namespace {

// Short aliases of the C interface's type codes for the second column of the table.
// get_global_var_type hands the same codes to the front end, so a row's letter decides what
// callers are told about the variable. The type comes from this column and not from the look of
// the default: num_crit_paths is a string although its default is "1".
constexpr int S = VORTA_GLOBAL_STRING;
constexpr int I = VORTA_GLOBAL_INTEGER;
// Every row of this type has a default, so no boolean starts unset. Options named in the negative
// need care when a default is changed: nowrite_eqn is FALSE, which means that equations are not
// suppressed, and turning it to TRUE asks for them to be left out.
constexpr int B = VORTA_GLOBAL_BOOLEAN;
// Number defaults are written as text like all the others, and an empty one differs from "0". For
// voltage and temp the empty default says that nobody gave a value, whereas
// report_delay_slack_threshold starts with a real threshold of zero. Filling an empty default with
// "0" would therefore turn "not given" into a given value of zero, and get_global_string would
// answer "0" instead of null.
constexpr int R = VORTA_GLOBAL_REAL;

// Plain function for the last column of the report_delay_format_style row, the only row that has a
// check of its own. It forwards to IsDelayFormat, so the rule itself is kept in one place. The
// row's default "%.2f" meets the rule: the scan finds one percent sign, reads the precision 2 and
// ends on the letter f, which makes one conversion, so 1.234 prints as 1.23. Any new default must
// meet it too, since the text ends up as a printf format.
bool AnyDelayFormat(std::string_view text) {
    return IsDelayFormat(text);
}

// Builds the whole table in one expression; GlobalDefinitions is the only caller and keeps the
// result. The columns are matched by position, so a field added in the middle of GlobalDefinition
// would shift the values of the longer rows, while one added at the end with a default leaves them
// as they are. Variables are looked up by name alone, so a new row needs a name that is not used
// yet. Renaming a row breaks its readers quietly: get_global_string then answers null for the old
// name and get_global_boolean answers 0.
std::vector<GlobalDefinition> Build() {
    // Most rows stop after the help text and take the remaining fields from the struct. The fifth
    // and sixth fields are the words for true and false. For report these are brief and full, so
    // its default brief is the true word; for effort they are standard and quick, so its default
    // quick is the false one. Swapping the two words would turn the meaning of the default around.
    // effort alone fills the seventh field, with a further word. The delay format row spells out
    // TRUE, FALSE and a null only to reach the eighth field, its check function.
    return {
        // System
        {"comm_socket", S, "", "Host and port (host:port or port) of the outside cross-probe tool"},
        {"cross_probe_tool_name", S, "", "Name of the outside cross-probe tool shown in menus"},
        // Input files
        {"noopt", S, "", "Designs that are not optimized"},
        {"hdl_input_location", S, "", "Include directories for HDL input, separated by blanks"},
        {"input_file_list", S, "", ""},
        {"output_file", S, "", "Netlist file written by the run"},
        {"novendor_constraint_file", B, "FALSE", "Do not write the vendor constraint file"},
        {"timing_file", S, "", ""},
        {"control", S, "", ""},
        {"source", S, "", ""},
        {"work_library", S, "", ""},
        {"target", S, "", "Target technology library"},
        // HDL input
        {"module", S, "", "Top-level Verilog module"},
        {"parameters", S, "", "Verilog parameters of the top-level module"},
        {"full_case", B, "FALSE", "Treat Verilog case statements as full"},
        {"parallel_case", B, "FALSE", "Treat Verilog case statements as parallel"},
        {"entity", S, "", "Top-level VHDL entity"},
        {"architecture", S, "", "Architecture of the top-level VHDL entity"},
        {"generic", S, "", "VHDL generics of the top-level entity"},
        {"vhdl_87", B, "FALSE", "Read VHDL as VHDL-87"},
        {"design", S, "", "Top-level EDIF design"},
        {"sdf_hierarchical_names", B, "FALSE", "SDF input uses hierarchical names"},
        {"sdf_type", S, "typical", "SDF delay triple used: minimum, typical or maximum"},
        {"preserve_dangling_net", B, "FALSE", "Keep dangling XNF nets"},
        {"xlx_preserve_gsr", B, "FALSE", "Keep the XNF global set/reset net"},
        {"xlx_preserve_gts", B, "FALSE", "Keep the XNF global tristate net"},
        {"xlx_preserve_pins", B, "TRUE", "Keep XNF pins"},
        // Netlist output
        {"verilog_write_arrays", B, "TRUE", "Write Verilog buses as arrays"},
        {"vhdl_write_bit", S, "std_logic", "VHDL type of single bits"},
        {"vhdl_write_bit_vector", S, "std_logic_vector", "VHDL type of buses"},
        {"vhdl_write_87", B, "FALSE", "Write VHDL-87"},
        {"vhdl_write_arrays", B, "TRUE", "Write VHDL buses as arrays"},
        {"edifout_ground_net_name", S, "GND", "Name of the EDIF ground net"},
        {"edifout_power_net_name", S, "VCC", "Name of the EDIF power net"},
        {"edif_write_arrays", B, "TRUE", "Write EDIF buses as arrays"},
        {"edifout_power_ground_style_is_net", B, "FALSE", "Write power and ground as EDIF nets"},
        {"edifout_write_noopted_contents", B, "FALSE", "Write the contents of NOOPT designs to EDIF"},
        {"sdf_names_style", S, "vhdl", "Name style of the SDF output: vhdl or verilog"},
        {"sdf_write_flat_netlist", B, "TRUE", "Write SDF for the flattened netlist"},
        // Global constraints (ns; 2147483647 = none)
        {"input2register", R, "", "Required delay from inputs to registers (ns)"},
        {"register2register", R, "", "Required delay between registers (ns)"},
        {"register2output", R, "", "Required delay from registers to outputs (ns)"},
        {"input2output", R, "", "Required delay from inputs to outputs (ns)"},
        // Device
        {"process", S, "", "Speed grade"},
        {"part", S, "", "Device part"},
        {"package", S, "", "Device package"},
        {"wire_table", S, "", "Wire-load table"},
        {"voltage", R, "", "Operating voltage"},
        {"temp", R, "", "Operating temperature"},
        // Technology mapping
        {"max_pt", R, "", "Maximum product terms"},
        {"max_fanout_load", R, "", "Maximum fanout load"},
        {"max_fanin", R, "", "Maximum fanin"},
        {"lut_max_fanout", I, "", "Maximum fanout of a LUT"},
        {"max_cap_load", R, "", "Maximum capacitive load"},
        {"force_user_load_values", B, "FALSE", "Use the user's load values"},
        {"pack_clbs", B, "FALSE", "Pack CLBs"},
        {"write_clb_packing", B, "FALSE", "Write the CLB packing"},
        {"xlx_fast_slew", B, "FALSE", "Fast slew rate on outputs"},
        {"use_f5map", B, "FALSE", "Use F5 maps"},
        {"use_qclk_bufs", B, "FALSE", "Use quadrant clock buffers"},
        {"max_lock_lcells", B, "FALSE", "Lock logic cells"},
        {"use_f6_lut", B, "FALSE", "Use six-input LUTs"},
        {"timespec_generate", B, "FALSE", "Generate timing specifications"},
        {"virtex_use_lowskew", B, "FALSE", "Use low-skew lines"},
        {"virtex_map_iob_registers", B, "FALSE", "Map registers into I/O blocks"},
        {"altera_map_complex_ios", B, "FALSE", "Map complex I/Os"},
        {"altera_map_ram_in_ram_slice", B, "FALSE", "Map RAM into RAM slices"},
        {"virtex2_clock_mux", B, "FALSE", "Use clock multiplexers"},
        {"extended_mach_flow", B, "FALSE", "Extended CPLD flow"},
        {"lut_map", B, "TRUE", "Map to LUTs"},
        {"complex_ios", B, "TRUE", "Use complex I/Os"},
        {"insert_global_bufs", B, "TRUE", "Insert global buffers"},
        {"altera_use_cascades", B, "TRUE", "Use cascade chains"},
        {"altera_add_carry_sum", B, "TRUE", "Add carry-sum cells"},
        {"flex_lock_lcells", B, "TRUE", "Lock logic cells"},
        {"infer_gsr", B, "TRUE", "Infer the global set/reset"},
        {"map_muxf5", B, "TRUE", "Map to MUXF5"},
        {"map_muxf6", B, "TRUE", "Map to MUXF6"},
        {"virtex2_multipliers", B, "TRUE", "Use hard multipliers"},
        {"write_lut_binding", B, "TRUE", "Write the LUT binding"},
        {"extract_mac", B, "TRUE", "Extract multiply-accumulate blocks"},
        {"extract_srl", B, "TRUE", "Extract shift registers"},
        {"nowrite_eqn", B, "FALSE", "Do not write equations"},
        {"nologic_rep", B, "FALSE", "Do not replicate logic"},
        {"global_sr", S, "", "Global set/reset net"},
        {"include_gates", S, "", "Gates that may be used"},
        {"exclude_gates", S, "", "Gates that must not be used"},
        {"preference_filename", S, "", "Preference file"},
        // Module generation, FSM, schematic
        {"modgen_select", S, "auto", "Module generator: auto, Smallest, Small, Fast, Fastest or none"},
        {"use_dffenable", B, "TRUE", "Use flip-flops with enable"},
        {"extract_counter", B, "TRUE", "Extract counters"},
        {"extract_decoder", B, "TRUE", "Extract decoders"},
        {"extract_ram", B, "TRUE", "Extract RAMs"},
        {"extract_rom", B, "TRUE", "Extract ROMs"},
        {"encoding", S, "Auto", "State encoding: Binary, OneHot, Twohot, Random, Gray or Auto"},
        {"sch_showcommands", B, "FALSE", "Show the schematic viewer's commands"},
        // Place and route tools
        {"lattice_exec_path", S, "", "Folder of the Lattice tools"},
        {"quartus_exec_path", S, "", "Folder of the Quartus tools"},
        {"maxplusii_exec_path", S, "", "Folder of the MAX+PLUS II tools"},
        {"xilinx_exec_path", S, "", "Folder of the Xilinx tools"},
        // Reports
        {"report_area_file", S, "", "File of the area report"},
        {"cell_usage", B, "TRUE", "Area report lists cell usage"},
        {"hierarchy", B, "FALSE", "Area report per hierarchy"},
        {"all_leafs", B, "TRUE", "Area report lists all leaf cells"},
        {"report_delay_detail", S, "full", "Detail of the delay report: full or short"},
        {"wire_tree", S, "minimum", "Wire tree: minimum, maximum or both"},
        {"report_delay_slack_threshold", R, "0", "Slack threshold of the delay report"},
        {"report_delay_arrival_threshold", R, "0", "Arrival threshold of the delay report"},
        {"crit_paths_from", S, "", "Critical paths from these names"},
        {"crit_paths_to", S, "", "Critical paths to these names"},
        {"crit_paths_thru", S, "", "Critical paths through these names"},
        {"crit_paths_not_thru", S, "", "Critical paths not through these names"},
        {"num_crit_paths", S, "1", "Number of critical paths reported"},
        {"propagate_clock_delay", B, "FALSE", "Propagate clock delays"},
        {"crit_path_no_int_terminals", B, "FALSE", "No internal terminals in critical paths"},
        {"crit_path_no_io_terminals", B, "FALSE", "No I/O terminals in critical paths"},
        {"crit_path_report_input_pins", B, "FALSE", "Report input pins on critical paths"},
        {"crit_path_report_input_nets", B, "FALSE", "Report nets on critical paths"},
        {"crit_path_longest", B, "FALSE", "Report the longest path"},
        {"clock_frequency", B, "TRUE", "Report the clock frequency"},
        {"crit_path_rpt", S, "", "File of the critical path report"},
        {"report_delay_format_style", S, "%.2f", "printf format of one delay value, e.g. %.2f", "TRUE",
         "FALSE", nullptr, AnyDelayFormat},
        // Run time
        {"optimize_for", S, "area", "Optimize for auto, delay or area"},
        {"report", B, "brief", "Report style: brief or full", "brief", "full"},
        {"resource_sharing", B, "TRUE", "Share resources"},
        {"transformations", B, "TRUE", "Apply transformations"},
        {"bubble_tristates", B, "TRUE", "Bubble tristates"},
        {"delay_break_loops", B, "FALSE", "Break combinational loops for timing"},
        {"tristate_map", B, "FALSE", "Map tristates"},
        {"nowire_table", B, "FALSE", "Ignore wire-load tables"},
        {"critical_path_clustering", B, "FALSE", "Cluster critical paths"},
        {"optimize_cpu_limit", I, "0", "Time limit of optimization in seconds (0: none)"},
        {"effort", B, "quick", "Optimization effort: standard or quick", "standard", "quick", "ipo"},
        {"pass", S, "", ""},
        {"hierarchy_auto", B, "TRUE", "Flatten small modules automatically"},
        {"hierarchy_preserve", B, "FALSE", "Preserve the hierarchy"},
        {"hierarchy_flatten", B, "FALSE", "Flatten the hierarchy"},
        {"auto_dissolve_limit", I, "50", "Cell count below which modules are flattened (FPGA)"},
        {"asic_auto_dissolve_limit", I, "30", "Cell count below which modules are flattened (ASIC)"},
        // Session and front end
        {"interactive_gui", B, "FALSE", ""},
        {"gui_mode", S, "", ""},
        {"gui_verbose", S, "", "true or 1: option pages send every value"},
        {"debug_function_timer", B, "FALSE", "Print the execution time of each command"},
        {"auto_close_dbrowser", B, "FALSE", "Reset the design views when optimization starts"},
        {"debug_ini_files", B, "FALSE", "Print the technology catalogue check"},
        {"registry_base_name", S, "Dravenor", ""},
        {"registry_product_name", S, "Halvaro", ""},
        {"registry_version", S, HALVARO_PRODUCT_VERSION, ""},
        {"list_design_object_separator", S, ".", "Separator of the parts of design names"},
        {"dont_restore_design", B, "FALSE", "Restore a project without its design"},
        {"dont_save_design", B, "FALSE", "Save a project without its design"},
        {"qsmr_socket", S, "", ""},
        {"log", S, "", "File that receives a copy of all engine output"},
    };
}

} // namespace

// Gives every caller the same table by reference. The vector is const and never grows after it is
// built, so a pointer to one of its elements stays valid as long as the table itself; a definition
// pointer kept by a variable relies on that kind of stability. Returning the vector by value would
// leave such pointers dangling as soon as the copy was gone. Values that change while the program
// runs, such as the current text or the modified flag, belong to GlobalVariable and not to these
// rows.
const std::vector<GlobalDefinition>& GlobalDefinitions() {
    // Built on the first call, so it is ready even when another file's static initialiser asks for
    // it before this file's own statics are set up. The language lets one thread build it while
    // others wait. If Build runs out of memory the exception goes to the caller, the static stays
    // unbuilt and the next call tries again. Unlike the callback slots, the vector is destroyed at
    // exit, so code that runs after that point must not read it.
    static const std::vector<GlobalDefinition> definitions = Build();
    return definitions;
}

} // namespace zorovure
