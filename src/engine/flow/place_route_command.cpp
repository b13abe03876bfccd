// The Tcl commands place_and_route and floorplan. iCE40 designs are placed
// and routed by nextpnr-ice40 and packed into a bitstream by icepack; the
// vendor tools of every other family, and floor planners, are not here.

#include "engine/api/zorovure.h"
#include "engine/core/command_installer.h"
#include "engine/core/file_text.h"
#include "engine/core/globals.h"
#include "engine/core/letter_case.h"
#include "engine/core/update_pump.h"
#include "engine/flow/atomic_file.h"
#include "engine/flow/constraint_synthesis.h"
#include "engine/flow/design_step.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/info_once.h"
#include "engine/flow/netlist_output.h"
#include "engine/flow/nextpnr_timing_report.h"
#include "engine/flow/place_route_clocks.h"
#include "engine/flow/tcl_words.h"
#include "engine/flow/tools.h"
#include "engine/runner/tool_runner.h"
#include "engine/tech/part_packages.h"
#include "engine/tech/technology_library.h"

#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <unistd.h>

namespace zorovure::flow {

namespace {

namespace fs = std::filesystem;

// Switches of the place-and-route pages of every vendor: accepted, and said
// to have no effect with nextpnr.
const std::set<std::string>& VendorFlags() {
    // The parser takes these as options without a value, and PlaceAndRouteCommand looks them up
    // again to pick the words it reports as ineffective. A switch added here gets both treatments.
    static const std::set<std::string> flags{"-gui",
                                             "-quartus_compile",
                                             "-quartus_setup",
                                             "-quartus_ba_sim",
                                             "-quartus_ba_synthesis",
                                             "-max_acf_only",
                                             "-max_no_acf",
                                             "-max_ta_delay",
                                             "-max_ta_seutp",
                                             "-max_ta_reg",
                                             "-max_auto_fast_io",
                                             "-max_auto_implement_in_eab",
                                             "-max_auto_register_packing",
                                             "-max_no_timing",
                                             "-max_no_cliques",
                                             "-max_no_pins",
                                             "-m1_pr_standard",
                                             "-m1_pr_high",
                                             "-m1_guide_mode_leverage",
                                             "-m1_guide_mode_exact",
                                             "-m1_no_bits",
                                             "-module",
                                             "-view_placement"};
    return flags;
}

const std::set<std::string>& VendorValues() {
    // These are kept apart from the plain switches because each takes the next word as its value;
    // listed as a flag, that value would be left over and counted as a second netlist.
    static const std::set<std::string> values{"-ba_format", "-m1_guide_file", "-m1_user_constraint_file"};
    return values;
}

// The nextpnr-ice40 device switch of a part ("iCE40HX8K" -> "--hx8k").
std::string DeviceSwitch(const std::string& part) {
    // The family and the size are captured separately, and the word boundary after the size lets a
    // package suffix follow but not more letters: "ice40up5k-sg48" gives "up" and "5k", hence
    // "--up5k".
    static const std::regex device(R"((?:ice40|ice5)?(hx|lp|up|u)(384|\d+k)\b.*)", std::regex::icase);
    // The pattern alone would accept pairs that are not devices here, such as "hx384"; this list
    // turns them into an empty result, which the caller reports as an unknown part.
    static const std::set<std::string> known{"lp384", "lp1k", "lp4k", "lp8k", "hx1k", "hx4k",
                                             "hx8k",  "up3k", "up5k", "u1k",  "u2k",  "u4k"};
    std::smatch match;
    const std::string lower = Lower(part);
    if (!std::regex_match(lower, match, device))
        return "";
    const std::string name = match[1].str() + match[2].str();
    return known.count(name) ? "--" + name : "";
}

// The technology's name in messages, from its file (loaded or not).
std::string Title(const std::string& target) {
    if (const tech::TechnologyFile* loaded = tech::LoadedTechnology(target))
        return loaded->title;
    tech::TechnologyFile file;
    std::string error;
    // A target holding a slash is not tried as a library name. If there is no readable file or its
    // title is empty, the target word itself is returned, so a message always has something to
    // show.
    if (target.find('/') == std::string::npos &&
        tech::ReadTechnologyFile(tech::TechnologyFilePath(target), file, error) && !file.title.empty())
        return file.title;
    return target;
}

// The iCE40 cells as black boxes, with every port and parameter of Yosys'
// cell library, so a netlist of them reads without their simulation models.
bool Ice40CellStubs(std::string& path, std::string& error) {
    tech::TechnologyFile file;
    const tech::TechnologyFile* cells = tech::LoadedTechnology("ice40");
    // The loaded library is preferred and the file is read only without one. A null pointer after
    // this line therefore means that the local copy was filled, which the choice in the return
    // statement relies on.
    if (!cells && !tech::ReadTechnologyFile(tech::TechnologyFilePath("ice40"), file, error))
        return false;
    path = FlowState::Get().Scratch() + "/place_and_route_cells.v";
    return WriteWholeFile(path, tech::CellStubsVerilog(cells ? *cells : file), error);
}

// The named netlist as nextpnr reads it: the mapped iCE40 design when the
// file was written from it and is unchanged since, else the file itself (a
// JSON netlist, or a Verilog netlist of iCE40 cells converted by Yosys).
bool DesignJson(const std::string& netlist, const std::string& json, std::string& error) {
    if (!fs::is_regular_file(netlist)) {
        error = "Error: place_and_route: netlist " + netlist + " not found";
        return false;
    }
    // The mapped stage is asked about the netlist only while it holds an ice40 design; a stage
    // mapped to another technology sends the netlist down the path by file extension.
    const std::optional<MappedStageNetlist> written =
        HasMappedStage() && MappedTarget() == "ice40" ? WrittenFromMappedStage(netlist) : std::nullopt;
    if (written) {
        // Written with the netlist, in the same Yosys run, when it could be.
        if (!written->placeJson.empty()) {
            // A failed copy is not an error here: control falls through and the JSON is written
            // afresh from the design in memory.
            std::error_code code;
            fs::copy_file(written->placeJson, json, fs::copy_options::overwrite_existing, code);
            if (!code)
                return true;
        }
        // The cell model commands go ahead of write_json in one run, so the JSON is written from
        // the design as they leave it.
        Commands commands = CellModelCommands();
        commands.push_back({"write_json", json});
        return RunOnDesign(commands, error);
    }
    // The extension is lowered first, so "TOP.V" is taken as Verilog just like "top.v".
    const std::string extension = Lower(fs::path(netlist).extension().string());
    if (extension == ".json") {
        std::error_code code;
        fs::copy_file(netlist, json, fs::copy_options::overwrite_existing, code);
        error = code ? "Error: place_and_route: cannot read " + netlist + ": " + code.message() : "";
        return !code;
    }
    if (extension != ".v" && extension != ".vm" && extension != ".vg") {
        error = "Error: place_and_route: nextpnr-ice40 reads JSON or Verilog netlists of iCE40 cells; " +
                netlist + " is neither, nor written from the design optimized for ice40";
        return false;
    }
    std::string cells;
    if (!Ice40CellStubs(cells, error))
        return false;
    // The stubs are read first with -lib, which makes them black boxes, so the cells in the
    // netlist resolve to known ports. The top module is then found by -auto-top, since the command
    // is given no module name. The absolute path keeps the netlist findable whatever folder Yosys
    // runs in.
    const ToolRun run = RunYosys({{"read_verilog", "-lib", cells},
                                  {"read_verilog", fs::absolute(netlist).string()},
                                  {"hierarchy", "-auto-top"},
                                  {"write_json", json}});
    error = run.error;
    return run.ok;
}

// True means the tool is missing and the error is set; false leaves the error untouched. An
// executable in the -exe_path folder is enough on its own, and otherwise the general search with
// the override variable decides.
bool MissingTool(const std::string& tool, const char* override, const std::string& folder,
                 std::string& error) {
    if ((!folder.empty() && access((folder + "/" + tool).c_str(), X_OK) == 0) ||
        runner::FindProgram(tool, override))
        return false;
    error = "Error: place_and_route: " + tool +
            " is not installed (Debian packages nextpnr-ice40 and fpga-icestorm), or name it with " +
            override;
    return true;
}

// For "out/top.v" the base is "out/top" and this gives "out/top.failed.par". Both the writing of a
// failed report and its removal after a good run use this name, so they must stay in step.
std::string FailedReportPath(const std::string& base) {
    return base + ".failed.par";
}

// A failed run leaves the last good report alone; its own goes beside it.
void KeepFailedReport(const std::string& base, const std::string& text) {
    const std::string path = FailedReportPath(base);
    std::string error;
    if (WriteWholeFile(path, text, error))
        util_printf("Info: place_and_route: the report of the failed run is in %s\n", path.c_str());
    else
        util_printf("Warning: place_and_route: the report of the failed run is lost: %s\n", error.c_str());
}

// PlaceAndRouteCommand fills this from the command words and global settings. Empty text means not
// given: without a part the run is refused, while an empty package, pin file or folder just leaves
// out the matching argument or look-up.
struct Ice40Run {
    std::string netlist, part, package, pcf, folder;
    PlaceRouteClocks clocks;
};

// The pin file nextpnr reads: the named or written one, with the clock
// ports' frequencies added in a copy when there are any.
bool PinFileArguments(const Ice40Run& request, std::vector<std::string>& args, std::string& error) {
    std::string pcf = request.pcf;
    // Clocked ports need a pin file even when the user has none: the pins then stay empty and the
    // scratch copy holds only set_frequency lines. The user's own file is read but not changed.
    if (!request.clocks.ports.empty()) {
        std::string pins;
        if (!pcf.empty() && !ReadFileText(pcf, pins)) {
            error = "Error: place_and_route: cannot read the pin file " + pcf;
            return false;
        }
        pcf = FlowState::Get().Scratch() + "/place_and_route.pcf";
        if (!WriteWholeFile(pcf, PinFileWithClocks(pins, request.clocks.ports), error))
            return false;
    }
    // The extra switch lets nextpnr accept ports without a pin assignment, which it would
    // otherwise refuse once a pin file is given. A file made only of clock lines depends on it.
    if (!pcf.empty())
        args.insert(args.end(), {"--pcf", pcf, "--pcf-allow-unconstrained"});
    return true;
}

// nextpnr's figures (JSON) as the timing report beside the netlist.
bool WriteTimingReport(const std::string& figures, const std::string& netlist, AtomicFile& timing,
                       std::string& error) {
    std::string json, text;
    // The result is kept in a variable so that the figures can be deleted before the failure is
    // handled; they go whether or not the reading worked.
    const bool read = ReadFileText(figures, json);
    std::error_code ignored;
    fs::remove(figures, ignored);
    if (!read) {
        error = "Error: place_and_route: nextpnr-ice40 wrote no timing report";
        return false;
    }
    // The report is only written here, not committed; the caller commits it together with the
    // other outputs.
    return NextpnrTimingReport(json, netlist, text, error) && timing.Write(text, error);
}

// The tools, the device and the package are checked before any output is opened or any program is
// started, so a wrong setting is reported at once rather than after a long run.
bool PlaceAndRouteIce40(const Ice40Run& request, std::string& error) {
    if (MissingTool("nextpnr-ice40", "HALVARO_NEXTPNR_ICE40", request.folder, error) ||
        MissingTool("icepack", "HALVARO_ICEPACK", request.folder, error))
        return false;
    const std::string device = DeviceSwitch(request.part);
    if (device.empty()) {
        error = request.part.empty() ? "Error: place_and_route: no iCE40 device: give -part or set part"
                                     : "Error: place_and_route: " + request.part + " is no iCE40 device";
        return false;
    }
    if (!tech::CheckPartPackage("place_and_route", "ice40", request.part, request.package, error))
        return false;
    const fs::path base = fs::path(request.netlist).replace_extension();
    // Four outputs share the netlist's path without its extension: "top.v" gives top.asc, top.bin,
    // top.par and top.twr. Opening them before the design is converted makes an unwritable folder
    // fail early. The tools are given the temporary paths, and Commit is called only after both
    // have succeeded.
    AtomicFile asc(base.string() + ".asc"), bin(base.string() + ".bin"), report(base.string() + ".par"),
        timing(base.string() + ".twr");
    if (!asc.Open(error) || !bin.Open(error) || !report.Open(error) || !timing.Open(error))
        return false;
    const std::string json = FlowState::Get().Scratch() + "/place_and_route.json";
    if (!DesignJson(request.netlist, json, error))
        return false;
    const std::string figures = FlowState::Get().Scratch() + "/place_and_route_report.json";
    std::vector<std::string> args{device, "--json", json, "--asc", asc.TemporaryPath(), "--report", figures};
    // The catalogue's packages may keep their "-" (a look-up prefix).
    const std::string package = Lower(request.package.substr(request.package.rfind('-', 0) == 0 ? 1 : 0));
    // The leading "-" is already gone, so "-CT256" arrives as "ct256". An empty package adds no
    // switch.
    if (!package.empty())
        args.insert(args.end(), {"--package", package});
    // Without a design frequency no --freq is passed and nextpnr uses its own default.
    if (request.clocks.mhz)
        args.insert(args.end(), {"--freq", MhzText(*request.clocks.mhz)});
    if (!PinFileArguments(request, args, error))
        return false;
    std::vector<std::string> lines;
    // The captured output lines become the .par report on success and the failed-run report
    // otherwise.
    const ToolRun placed = RunProgram("nextpnr-ice40", "HALVARO_NEXTPNR_ICE40", args, &lines, request.folder);
    std::error_code ignored;
    fs::remove(json, ignored);
    // An interrupted run leaves at once, before the failure branch, so no failed-run report is
    // written for it.
    if (placed.error == kInterruptedText) {
        error = placed.error;
        return false;
    }
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    // The bitstream is packed only from a good placement. Otherwise the placement result is
    // carried over, so the one branch below deals with a failure of either tool. The report it
    // keeps is the nextpnr output even when icepack failed.
    const ToolRun packed =
        placed.ok ? RunProgram("icepack", "HALVARO_ICEPACK", {asc.TemporaryPath(), bin.TemporaryPath()},
                               nullptr, request.folder)
                  : placed;
    if (!packed.ok) {
        KeepFailedReport(base.string(), text);
        error = packed.error;
        return false;
    }
    // The order matters: both reports are written before the first commit, so unusable timing
    // figures stop the step while none of the new outputs has been committed. The chain ends at
    // the first failure, whose text is in the error.
    if (!WriteTimingReport(figures, request.netlist, timing, error) || !report.Write(text, error) ||
        !report.Commit(error) || !asc.Commit(error) || !bin.Commit(error) || !timing.Commit(error))
        return false;
    // A failed-run report from an earlier try no longer applies. Often there is none, hence the
    // ignored error code.
    fs::remove(FailedReportPath(base.string()), ignored);
    util_printf("Info: Placed and routed %s: %s.asc, bitstream %s.bin, report %s.par, timing report %s.twr\n",
                request.netlist.c_str(), base.c_str(), base.c_str(), base.c_str(), base.c_str());
    return true;
}

// Shared by both commands, so floorplan accepts the same options as place_and_route and rejects
// the same unknown ones.
bool ParsePlaceAndRoute(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], CommandWords& words) {
    std::set<std::string> valued{"-target", "-exe_path", "-part", "-speed_grade", "-pcf"};
    valued.insert(VendorValues().begin(), VendorValues().end());
    return ParseWords(interp, objc, objv, valued, VendorFlags(), words);
}

int PlaceAndRouteCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // The scope is a named local so that it lives until the command returns; as an unnamed
    // temporary it would end on this line, before the design is used.
    const DesignCommandScope scope;
    if (scope.Check(interp) != TCL_OK)
        return TCL_ERROR;
    CommandWords words;
    if (!ParsePlaceAndRoute(interp, objc, objv, words))
        return TCL_ERROR;
    if (words.rest.size() != 1)
        return Fail(interp, "Error: place_and_route: one netlist file is needed");
    const std::string target = words.Get("-target");
    if (target.empty())
        return Fail(interp, "Error: place_and_route: -target <library> is needed");
    // The comparison is exact, so "ICE40" is refused too. It comes before the notes on ineffective
    // options, which speak of nextpnr and would mislead for another technology.
    if (target != "ice40")
        return Fail(interp,
                    "Error: place_and_route: the vendor's place-and-route tools for " + Title(target) +
                        " are not available here; only iCE40 designs are placed and routed (nextpnr-ice40)");
    // The Lattice page always asks for the vendor's GUI (its check box is
    // hidden); nextpnr has none to bring up, so -gui passes silently.
    for (const auto& [option, value] : words.options)
        if (option != "-gui" && (VendorFlags().count(option) || VendorValues().count(option)))
            InfoOnce("Info: place_and_route: " + option + " has no effect with nextpnr-ice40");
    // This option takes a value but is not among the vendor values, so the loop above passes it by
    // and it gets its own reason here.
    if (words.Has("-speed_grade"))
        InfoOnce("Info: place_and_route: iCE40 parts have no speed grades; -speed_grade has no effect");
    Ice40Run request;
    request.netlist = words.rest.front();
    // The -part option wins over the global setting. The package has no option of its own and
    // comes from the global setting alone.
    request.part = words.Has("-part") ? words.Get("-part") : GlobalText("part").value_or("");
    request.package = GlobalText("package").value_or("");
    request.folder = words.Get("-exe_path");
    // With no top view this yields neither a design frequency nor port clocks, and the run goes on
    // without them.
    request.clocks = ClocksToMeet(TopView());
    const std::string pcf = fs::path(request.netlist).replace_extension(".pcf").string();
    // Without a named pin file, the top ports' PIN_NUMBERs make one.
    std::string pinError;
    // There are three outcomes. A written file is used; a failure with an error text stops the
    // command; a failure without text means there was nothing to write, and a .pcf already beside
    // the netlist is used if it exists. A given -pcf skips the writing, leaves the error text
    // empty and so reaches the last branch.
    if (!words.Has("-pcf") && WritePinFile(TopView(), pcf, pinError))
        request.pcf = pcf;
    else if (!pinError.empty())
        return Fail(interp, pinError);
    else
        request.pcf = words.Has("-pcf") ? words.Get("-pcf") : fs::is_regular_file(pcf) ? pcf : "";
    // Catches a -pcf name that does not exist before any tool is started.
    if (!request.pcf.empty() && !fs::is_regular_file(request.pcf))
        return Fail(interp, "Error: place_and_route: pin file " + request.pcf + " not found");
    std::string error;
    if (!PlaceAndRouteIce40(request, error))
        return Fail(interp, error);
    // Clears whatever earlier steps left in the interpreter, so success returns an empty result.
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// The words are parsed even though the command ends in an error either way, so a wrong option is
// reported as such first. The target is optional here and only adds the technology's title to the
// message.
int FloorplanCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    CommandWords words;
    if (!ParsePlaceAndRoute(interp, objc, objv, words))
        return TCL_ERROR;
    const std::string target = words.Get("-target");
    return Fail(interp, "Error: floorplan: the vendor's floor planner" +
                            (target.empty() ? std::string() : " for " + Title(target)) +
                            " is not available here");
}

// Neither command has client data or a delete callback: what they need comes from their words and
// from the global design state.
void InstallPlaceRouteCommands(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "place_and_route", PlaceAndRouteCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "floorplan", FloorplanCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallPlaceRouteCommands);

} // namespace

} // namespace zorovure::flow
