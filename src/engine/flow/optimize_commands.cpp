// The Tcl commands optimize and optimize_timing: the design mapped to the
// cells of a technology library by the library's Yosys script, loaded back as
// the views "netlist" beside the RTL views.

#include "engine/api/hier.h"
#include "engine/api/zorovure.h"
#include "engine/core/command_installer.h"
#include "engine/core/global_table.h"
#include "engine/core/globals.h"
#include "engine/core/notify.h"
#include "engine/db/database.h"
#include "engine/db/design_paths.h"
#include "engine/db/present_design.h"
#include "engine/flow/constraint_synthesis.h"
#include "engine/flow/design_step.h"
#include "engine/flow/info_once.h"
#include "engine/flow/synthesis_script.h"
#include "engine/flow/tcl_words.h"
#include "engine/flow/view_path.h"
#include "engine/tech/part_packages.h"
#include "engine/tech/technology_library.h"

#include <strings.h>

namespace zorovure::flow {

namespace {

// Engine variables of mapping options Yosys has no counterpart for: a value
// other than the default is accepted and said once to have no effect.
const std::vector<std::string>& UnmappedVariables() {
    // Names only: the defaults come from the table of engine variables, so a changed default needs
    // no change here.
    static const std::vector<std::string> names{"pack_clbs",
                                                "write_clb_packing",
                                                "xlx_fast_slew",
                                                "use_qclk_bufs",
                                                "use_f5map",
                                                "flex_lock_lcells",
                                                "max_lock_lcells",
                                                "altera_use_cascades",
                                                "altera_add_carry_sum",
                                                "timespec_generate",
                                                "global_sr",
                                                "infer_gsr",
                                                "include_gates",
                                                "exclude_gates",
                                                "max_fanin",
                                                "max_cap_load",
                                                "max_pt",
                                                "max_fanout_load",
                                                "lut_max_fanout",
                                                "force_user_load_values",
                                                "critical_path_clustering",
                                                "extract_counter",
                                                "extract_decoder",
                                                "extract_rom",
                                                "modgen_select",
                                                "use_f6_lut",
                                                "map_muxf5",
                                                "map_muxf6",
                                                "virtex2_clock_mux",
                                                "virtex2_multipliers",
                                                "virtex_use_lowskew",
                                                "virtex_map_iob_registers",
                                                "altera_map_complex_ios",
                                                "altera_map_ram_in_ram_slice",
                                                "extended_mach_flow",
                                                "write_lut_binding",
                                                "extract_mac",
                                                "extract_srl",
                                                "lut_map",
                                                "complex_ios",
                                                "insert_global_bufs",
                                                "nowrite_eqn",
                                                "nologic_rep",
                                                "transformations",
                                                "tristate_map",
                                                "bubble_tristates"};
    return names;
}

void NoteUnmappedVariables() {
    for (const auto& name : UnmappedVariables()) {
        const GlobalVariable* variable = GlobalTable::Instance().Find(name);
        // A name the table does not know is passed over.
        if (!variable)
            continue;
        const std::string value = variable->is_set ? variable->value : "";
        // InfoOnce compares whole lines, so the same variable is reported again when it takes
        // another value.
        if (value != variable->definition->default_text)
            InfoOnce("Info: optimize: " + name + " " + value + " has no effect with Yosys");
    }
}

// What the last optimize asked for, so optimize_timing maps the same way.
struct OptimizeSettings {
    // library and topCell name the cell whose mapped view SetPresentToMapped looks up after the
    // run.
    std::string target, topCell, library, part;
    // From the switch the synthesis script knows to the user's setting behind it, such as "noram"
    // to "extract_ram FALSE".
    std::map<std::string, std::string> switches;
    // One of auto, preserve and flatten; OptimizeCommand refuses other words before they get here.
    std::string hierarchy = "auto";
    std::string encoding;
};

// Set by OptimizeCommand after a successful mapping, so a failed optimize leaves the earlier
// settings in force. An empty target means that no optimize has succeeded yet.
OptimizeSettings& LastOptimize() {
    static OptimizeSettings settings;
    return settings;
}

// The delay target from the register-to-register delay (ns); 0 when none.
double PeriodPs() {
    const auto ns = GlobalReal("register2register");
    // 12.5 ns becomes 12500 ps. An unset, zero or negative value, or one from 2147483647 up,
    // counts as no target.
    return ns && *ns > 0 && *ns < 2147483647.0 ? *ns * 1000.0 : 0.0;
}

std::string HierarchyFromVariables() {
    // Flattening wins when both variables are set.
    if (GlobalBoolean("hierarchy_flatten"))
        return "flatten";
    if (GlobalBoolean("hierarchy_preserve"))
        return "preserve";
    return "auto";
}

// Switches from the engine variables of the Modgen, RunTime and FSM groups.
void AddVariableSwitches(std::map<std::string, std::string>& switches) {
    // A switch is added only where a variable turns its feature off. The text beside it names the
    // variable, as the options of the command do for theirs.
    if (!GlobalBoolean("extract_ram"))
        switches["noram"] = "extract_ram FALSE";
    if (!GlobalBoolean("use_dffenable"))
        switches["nodffe"] = "use_dffenable FALSE";
    if (!GlobalBoolean("resource_sharing"))
        switches["noshare"] = "resource_sharing FALSE";
}

// Yosys commands ahead of the library's script: the state encoding asked
// for, and (hierarchy auto) large modules kept as modules of their own.
Commands Preparation(const OptimizeSettings& settings, const tech::TechnologyFile& file, void* top) {
    Commands out = ConstraintKeeps(ViewsBelow(top));
    NoteConstraintsWithoutEffect();
    // Unset and empty both end up as Auto, where the family script chooses the encoding.
    const std::string encoding = GlobalText("encoding").value_or("Auto");
    if (encoding == "Binary" || encoding == "OneHot") {
        out.push_back({"fsm", "-encoding", encoding == "Binary" ? "binary" : "one-hot"});
        out.push_back({"opt_clean"});
        // The family script's own FSM pass must not encode them again.
        out.push_back({"setattr", "-set", "fsm_encoding", "\"none\"", "w:*"});
    } else if (encoding != "Auto" && !encoding.empty()) {
        InfoOnce("Info: optimize: encoding " + encoding +
                 " has no effect with Yosys (Binary, OneHot or Auto)");
    }
    // Preserve and flatten reach the script as switches, so only auto needs marks on single
    // modules.
    if (settings.hierarchy != "auto")
        return out;
    // ASIC libraries have a limit of their own. With the default of 50, a module of 50 instances
    // is kept and one of 49 is left for the script to dissolve.
    const long limit =
        GlobalInteger(file.kind == "ASIC" ? "asic_auto_dissolve_limit" : "auto_dissolve_limit").value_or(50);
    const std::vector<void*> views = ViewsBelow(top);
    // Starts at 1 because index 0 is the top, which is not dissolved into anything.
    for (size_t i = 1; i < views.size(); ++i)
        if (hier_view_num_of_insts(views[i]) >= limit)
            out.push_back({"setattr", "-mod", "-set", "keep_hierarchy", "1", ModuleName(views[i])});
    return out;
}

// The mapped view of the optimized module becomes the present design.
void SetPresentToMapped(const OptimizeSettings& settings) {
    // Found by name after the run, because the mapped view is loaded into the database by the
    // mapping itself.
    void* cell = hier_library_find_cell_by_name(
        hier_libset_find_library_by_name(hier_get_global_libset(), settings.library.c_str()),
        settings.topCell.c_str());
    void* mapped = nullptr;
    hier_gen_struct* views = hier_gen_create_and_init(cell, 2, 3);
    for (hier_gen_advance(views); !hier_gen_is_done(views); hier_gen_advance(views)) {
        void* view = hier_gen_get_current_element(views);
        // An RTL view is its own RTL version, so a view that names another one is a mapped view.
        // If there are several, the last one visited is taken.
        if (hier_view_find_RTL_version(view) != view)
            mapped = view;
    }
    hier_gen_destroy(views);
    // Without a mapped view the present design stays as it is and no notice is sent.
    if (!mapped)
        return;
    // The two notices have to enclose the change, so listeners can react to the state before it
    // and after it.
    Notify(VORTA_NOTIFY_BEFORE_CHANGE, mapped, 3, 1);
    db::SetPresentDesign(mapped);
    Notify(VORTA_NOTIFY_AFTER_CHANGE, mapped, 3, 1);
}

// Runs the mapping the settings describe; error on failure.
bool Map(Tcl_Interp* interp, const OptimizeSettings& settings, void* top, std::string& error) {
    // Has to succeed before LoadedTechnology is asked, since the pointer it returns is used below
    // without a test.
    if (!tech::LoadTechnology(settings.target, error))
        return false;
    NotifyGui(interp, {"load_target_library", settings.target});
    const tech::TechnologyFile* file = tech::LoadedTechnology(settings.target);
    SynthesisRequest request;
    request.top = ModuleName(top);
    request.part = settings.part;
    request.switches = settings.switches;
    request.periodPs = PeriodPs();
    const SynthesisScript script = BuildSynthesisScript(*file, request);
    // Printed once a session, so repeated runs with the same settings do not repeat their notes.
    for (const auto& note : script.notes)
        InfoOnce(note);
    NoteUnmappedVariables();
    // The preparation goes ahead of the script: its state encoding and keep_hierarchy marks must
    // be in place when the script's own passes run.
    Commands commands = Preparation(settings, *file, top);
    commands.insert(commands.end(), script.commands.begin(), script.commands.end());
    const long limit = GlobalInteger("optimize_cpu_limit").value_or(0);
    NotifyGui(interp, {"optimize", "start"});
    // An unset or negative limit is passed as 0 seconds.
    const bool ok = MapDesign(commands, error, settings.target, std::chrono::seconds(limit > 0 ? limit : 0));
    // Sent before the result is examined, so the GUI gets its end after a failed mapping as well.
    NotifyGui(interp, {"optimize", "end"});
    // After a failure the present design is left alone.
    if (ok)
        SetPresentToMapped(settings);
    return ok;
}

// The RTL view to optimize: the path's view (its RTL version), else the
// present design's, else the top.
void* TopToOptimize(const CommandWords& words, std::string& error) {
    void* view = nullptr;
    // A path given on the command line outranks the present design, even when it leads nowhere:
    // the command then fails instead of falling back to another view.
    if (!words.rest.empty()) {
        view = ViewOfPath(words.rest.front());
    } else if (db::PresentDesignType() == 3) {
        view = db::PresentDesign();
    } else {
        view = TopView();
    }
    // Leads from a mapped view back to its source, so optimizing again starts from the RTL and not
    // from the cells of the last mapping.
    void* rtl = hier_view_find_RTL_version(view);
    const db::View* object = db::Get<db::View>(rtl ? rtl : view);
    // A missing object and a view without the user flag are refused alike; the message depends on
    // whether a path was given.
    if (!object || !object->flags.user) {
        error =
            "Error: optimize: " + (words.rest.empty() ? std::string("no design has been read")
                                                      : words.rest.front() + " is not a view of the design");
        return nullptr;
    }
    return rtl ? rtl : view;
}

int OptimizeCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Lives until the command returns, so the whole mapping runs inside the scope; its check comes
    // before the words are parsed or the design is touched.
    const DesignCommandScope scope;
    if (scope.Check(interp) != TCL_OK)
        return TCL_ERROR;
    CommandWords words;
    // The first list holds the options that take a value, the second the plain switches.
    if (!ParseWords(interp, objc, objv, {"-target", "-effort", "-pass", "-hierarchy"},
                    {"-chip", "-macro", "-auto", "-delay", "-area", "-single_level"}, words))
        return TCL_ERROR;
    if (words.rest.size() > 1)
        return Fail(interp, "Error: optimize: one design at most");
    if (!HasDesign())
        return Fail(interp, "Error: No design has been read");
    std::string error;
    void* top = TopToOptimize(words, error);
    if (!top)
        return Fail(interp, error);
    OptimizeSettings settings;
    // The option outranks the engine variable. An empty result is an error, since the library to
    // load is found by this name.
    settings.target = words.Has("-target") ? words.Get("-target") : GlobalText("target").value_or("");
    if (settings.target.empty())
        return Fail(interp, "Error: optimize: no target technology (give -target or set target)");
    // The top's module constraints choose the goal and effort the command leaves open.
    const std::string goal = ModuleConstraint(top, "_OPT_AREA_DELAY"),
                      topEffort = ModuleConstraint(top, "_EFFORT");
    // From strongest to weakest: the option, the top's constraint, the engine variable, and
    // "quick" at the end.
    const std::string effort = words.Has("-effort") ? words.Get("-effort")
                               : !topEffort.empty() ? topEffort
                                                    : GlobalText("effort").value_or("quick");
    settings.hierarchy = words.Has("-hierarchy") ? words.Get("-hierarchy") : HierarchyFromVariables();
    if (settings.hierarchy != "auto" && settings.hierarchy != "preserve" && settings.hierarchy != "flatten")
        return Fail(interp,
                    "Error: optimize: -hierarchy takes auto, preserve or flatten, not " + settings.hierarchy);
    if (effort != "quick" && effort != "standard" && effort != "remap" && effort != "reformat" &&
        effort != "ipo")
        return Fail(interp,
                    "Error: optimize: -effort takes quick, standard, remap or reformat, not " + effort);
    // Auto asks for flattening as well; the large modules survive it through the keep_hierarchy
    // marks from Preparation. The value keeps the user's word, so auto is stored as "flatten" with
    // "-hierarchy auto".
    settings.switches[settings.hierarchy == "preserve" ? "preserve" : "flatten"] =
        "-hierarchy " + settings.hierarchy;
    // Any goal on the command line silences the constraint: with -area, a constraint of DELAY adds
    // no delay switch. If -delay and -area are both given, -delay takes effect.
    const bool goalGiven = words.Has("-delay") || words.Has("-area") || words.Has("-auto");
    if (words.Has("-delay") || (!goalGiven && strcasecmp(goal.c_str(), "delay") == 0))
        settings.switches["delay"] = "-delay";
    // Quick adds no switch and leaves the script at its basic form.
    if (effort == "standard")
        settings.switches["standard"] = "-effort standard";
    if (effort == "remap" || effort == "reformat" || effort == "ipo")
        InfoOnce("Info: optimize: -effort " + effort +
                 " has no effect with Yosys; the design is mapped anew");
    if (words.Has("-pass"))
        InfoOnce("Info: optimize: -pass has no effect with Yosys; every pass runs");
    if (words.Has("-single_level"))
        InfoOnce(
            "Info: optimize: -single_level has no effect; the whole hierarchy below the design is mapped");
    if (words.Has("-chip"))
        settings.switches["chip"] = "-chip";
    if (words.Has("-macro"))
        settings.switches["macro"] = "-macro";
    AddVariableSwitches(settings.switches);
    settings.part = GlobalText("part").value_or("");
    // Checked before the mapping, so a part and package that do not fit are reported without a
    // long run.
    if (!tech::CheckPartPackage("optimize", settings.target, settings.part,
                                GlobalText("package").value_or(""), error))
        return Fail(interp, error);
    // The way goes from the view to its cell and on to the library. The names are copied into
    // strings, so they can be used after the mapping has changed the database.
    settings.library = hier_library_get_name(hier_cell_get_owner(hier_view_get_owner(top)));
    settings.topCell = hier_cell_get_name(hier_view_get_owner(top));
    if (!Map(interp, settings, top, error))
        return Fail(interp, error);
    // Stored only now, after success, because optimize_timing repeats whatever is kept here.
    LastOptimize() = settings;
    // Clears what earlier calls may have left in the interpreter, so the command returns an empty
    // result.
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int OptimizeTimingCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const DesignCommandScope scope;
    if (scope.Check(interp) != TCL_OK)
        return TCL_ERROR;
    CommandWords words;
    if (!ParseWords(interp, objc, objv, {}, {"-force", "-single_level"}, words))
        return TCL_ERROR;
    if (words.rest.size() > 1)
        return Fail(interp, "Error: optimize_timing: one design at most");
    // Both are needed: the mapped stage shows that there is a mapping, and the remembered settings
    // say how to repeat it.
    if (!HasMappedStage() || LastOptimize().target.empty())
        return Fail(interp, "Error: optimize_timing: optimize the design first");
    std::string error;
    void* top = TopToOptimize(words, error);
    if (!top)
        return Fail(interp, error);
    if (words.Has("-single_level"))
        InfoOnce("Info: optimize_timing: -single_level has no effect; the whole hierarchy below the design "
                 "is mapped");
    if (words.Has("-force"))
        InfoOnce(
            "Info: optimize_timing: -force has no effect; the mapping for delay works on the longest paths");
    // Works on a copy, so the delay switch holds for this run and the remembered settings stay
    // those of the last optimize. Target, part, hierarchy and the other switches are taken over
    // unchanged.
    OptimizeSettings settings = LastOptimize();
    settings.switches["delay"] = "-delay";
    // The design may be another one than the last optimize mapped, so its names are taken afresh;
    // with the old ones the wrong cell would become the present design.
    settings.library = hier_library_get_name(hier_cell_get_owner(hier_view_get_owner(top)));
    settings.topCell = hier_cell_get_name(hier_view_get_owner(top));
    if (!Map(interp, settings, top, error))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

void InstallOptimizeCommands(Tcl_Interp* interp) {
    // No client data and no delete procedure: the state between the two commands lives in
    // LastOptimize and the engine's own tables.
    Tcl_CreateObjCommand(interp, "optimize", OptimizeCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "optimize_timing", OptimizeTimingCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallOptimizeCommands);

} // namespace

} // namespace zorovure::flow
