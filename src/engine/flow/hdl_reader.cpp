/*
 * Turns read and elaborate requests into a list of Yosys commands and builds the design from it.
 * ReadHdl checks the paths, makes the scratch folder and passes the files to the Verilog or VHDL
 * reader. VHDL is first analysed, then synthesised by GHDL to Verilog, which joins the list as a
 * read step of its own. The functions work on a copy of the read steps in FlowState; Build replays
 * the whole copy and stores it only when that succeeds. ElaborateWith decides whether the top is
 * sought in VHDL or in the Verilog sources.
 */
#include "engine/flow/hdl_reader.h"

#include "engine/api/hier.h"
#include "engine/api/zorovure.h"
#include "engine/core/globals.h"
#include "engine/core/letter_case.h"
#include "engine/db/present_design.h"
#include "engine/db/rename_journal.h"
#include "engine/flow/design_step.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/tcl_words.h"
#include "engine/flow/tools.h"
#include "engine/flow/verilog_scan.h"
#include "engine/flow/vhdl_units.h"
#include "engine/flow/write_failure.h"
#include "engine/tech/technology_library.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace zorovure::flow {

namespace {

namespace fs = std::filesystem;

// The files as absolute paths, each a regular file.
bool AbsoluteFiles(const std::vector<std::string>& files, std::vector<std::string>& out, std::string& error) {
    for (const auto& file : files) {
        std::error_code failed;
        // Two spellings such as "src/../a.v" and "a.v" become one path here. The readers compare
        // paths as text to find files read before, so they depend on it. Symbolic links are not
        // resolved.
        const std::string path = fs::absolute(file, failed).lexically_normal().string();
        if (failed) {
            error = "Error: Cannot find " + file + ": " + failed.message();
            return false;
        }
        // Also false when the file cannot be examined, for example in a folder without access, and
        // then reported as not found.
        if (!fs::is_regular_file(path, failed)) {
            error = "Error: File not found: " + path;
            return false;
        }
        out.push_back(path);
    }
    return true;
}

// A character of a path that a tool cannot take, with its name; 0 when none.
// Yosys' scripts and messages go by lines, and GHDL's library files quote
// the names of the files they hold.
std::pair<char, const char*> CharacterToolsRefuse(const std::string& format, const std::string& path) {
    for (const char c : path) {
        if (c == '\n')
            return {c, "a line break"};
        if (c == '\r')
            return {c, "a carriage return"};
        // The cast matters where char is signed: the bytes of a UTF-8 name would be negative and
        // count as control characters. Line break and carriage return are tested earlier to get
        // their own names.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return {c, "a control character"};
        if (c == '"' && format == "VHDL")
            return {c, "a double quote (\")"};
    }
    return {0, nullptr};
}

// The path as a message shows it: control characters spelt out.
std::string ShownPath(const std::string& path) {
    std::string shown;
    // Other control characters are written as two hex digits, one for each half of the byte: 0x1b
    // has the halves 1 and 11 and is shown as \x1b.
    for (const char c : path) {
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            shown += "\\x" + std::string(1, "0123456789abcdef"[(c >> 4) & 15]) + "0123456789abcdef"[c & 15];
        else
            shown += c;
    }
    return shown;
}

bool NamesToolsTake(const std::string& format, const std::vector<std::string>& files, std::string& error) {
    for (const auto& file : files) {
        // The first path refused ends the check, so the message names one file and no tool has run
        // yet.
        const auto [character, name] = CharacterToolsRefuse(format, file);
        if (character == 0)
            continue;
        error = "Error: read: the path \"" + ShownPath(file) + "\" holds " + name + ", which " +
                (format == "VHDL" ? "GHDL" : "Yosys") + " cannot take: rename the file or its folder";
        return false;
    }
    return true;
}

// The order of the steps counts: source and GHDL steps are read with -overwrite, so when two
// define the same module the later one wins.
Commands Replay(const std::vector<ReadStep>& reads) {
    Commands commands;
    for (const auto& step : reads)
        commands.push_back(step.command);
    return commands;
}

// Every build starts again from all the reads, followed by the tail. After a failure the stored
// reads are still those of the last design that was built, so the next read starts from them.
bool Build(const std::vector<ReadStep>& reads, const Commands& tail, std::string& error) {
    Commands commands = Replay(reads);
    commands.insert(commands.end(), tail.begin(), tail.end());
    if (!BuildDesign(commands, error))
        return false;
    FlowState::Get().reads = reads;
    // Renames of the replaced design do not apply to one built from sources.
    db::TakeRenames();
    db::SetPresentDesign(TopView());
    return true;
}

Commands ElaborationTail(const std::string& top, const std::vector<std::string>& parameters) {
    std::vector<std::string> hierarchy{"hierarchy", "-check"};
    for (const auto& parameter : parameters) {
        // Split at the first equals sign, so the value may hold others: "WIDTH=8" becomes -chparam
        // WIDTH 8. An entry without one is skipped.
        const size_t eq = parameter.find('=');
        if (eq == std::string::npos)
            continue;
        hierarchy.insert(hierarchy.end(), {"-chparam", parameter.substr(0, eq), parameter.substr(eq + 1)});
    }
    if (!top.empty())
        hierarchy.insert(hierarchy.end(), {"-top", top});
    // hierarchy comes first because it sets the parameters of the modules; proc then turns their
    // processes into cells, and opt_clean drops what is left unused.
    return {hierarchy, {"proc"}, {"opt_clean"}};
}

// The VHDL library holding an entity or configuration of that name.
bool FindVhdlUnit(const std::string& name, const std::string& preferred, std::string& library) {
    // The preferred library is searched first, then the others in order of name, so it wins when
    // several hold the unit. `library` is left untouched when none does.
    std::vector<std::string> libraries;
    if (!preferred.empty())
        libraries.push_back(preferred);
    for (const auto& entry : FlowState::Get().vhdlFiles)
        if (entry.first != preferred)
            libraries.push_back(entry.first);
    for (const auto& candidate : libraries) {
        if (!FlowState::Get().vhdlFiles.count(candidate))
            continue;
        // VHDL names ignore case, so both sides are compared in lower case.
        for (const auto& unit : VhdlUnits(candidate))
            if ((unit.kind == "entity" || unit.kind == "configuration") && Lower(unit.name) == Lower(name)) {
                library = candidate;
                return true;
            }
    }
    return false;
}

// The architecture GHDL takes for an entity: the last one analysed.
std::string ArchitectureOf(const std::vector<VhdlUnit>& units, const std::string& entity) {
    // The loop does not stop at a match: with rtl and then fast analysed for an entity, fast is
    // the result. Empty when the entity has none.
    std::string architecture;
    for (const auto& unit : units)
        if (unit.kind == "architecture" && Lower(unit.of) == Lower(entity))
            architecture = unit.name;
    return architecture;
}

// What GHDL is asked for a unit, and where its Verilog goes.
VhdlSynthesis UnitSynthesis(const ElaborateRequest& request) {
    VhdlSynthesis what{request.library, Lower(request.top), Lower(request.architecture), request.generics};
    // Library work and top Alu give ghdl_work_alu.v. The name does not depend on architecture or
    // generics, so synthesising the unit again writes to the same file.
    what.verilogPath = FlowState::Get().Scratch() + "/ghdl_" + request.library + "_" +
                       (what.unit.empty() ? "top" : what.unit) + ".v";
    return what;
}

// The modules of a unit's Verilog join the design; a read step for it
// replaces an older one. Its top module in `top`.
void AdoptUnit(std::vector<ReadStep>& reads, const VhdlSynthesis& what, std::string& top) {
    FlowState& state = FlowState::Get();
    const std::string& verilog = what.verilogPath;
    top = what.top;
    const std::vector<VhdlUnit> units = VhdlUnits(what.library);
    const std::vector<std::string> modules = ScanVerilogFile(verilog).modules;
    // A configuration names no module: its top entity is the module GHDL
    // writes last.
    if (!modules.empty() && std::find(modules.begin(), modules.end(), top) == modules.end())
        top = modules.back();
    // The file can hold submodules beside the top, and each is entered. One without a known
    // architecture, such as a name that is no entity of this library, gets the view rtl.
    for (const auto& module : modules) {
        state.moduleLibrary[module] = what.library;
        state.ghdlModules.insert(module);
        const std::string architecture = ArchitectureOf(units, module);
        state.moduleView[module] = architecture.empty() ? "rtl" : architecture;
    }
    // After the loop, so that the architecture asked for replaces the last analysed one the loop
    // entered for the top.
    if (!what.architecture.empty())
        state.moduleView[top] = what.architecture;
    std::vector<std::string> sources;
    for (const auto& entry : state.vhdlFiles)
        sources.insert(sources.end(), entry.second.begin(), entry.second.end());
    state.vhdlMap.AddGhdlVerilog(verilog, sources);
    const std::string unit = what.library + "." + top;
    // The step is known by library and top, such as "work.alu". The old one is removed and the new
    // one goes to the end, so a unit is never replayed twice.
    reads.erase(
        std::remove_if(reads.begin(), reads.end(), [&](const ReadStep& s) { return s.ghdlUnit == unit; }),
        reads.end());
    reads.push_back({{"read_verilog", "-sv", "-overwrite", verilog}, {verilog}, what.library, unit});
}

// GHDL writes the units' Verilog, all at the same time; the units written
// join the design, in order, up to one that failed.
bool SynthesiseUnits(std::vector<ReadStep>& reads, std::vector<VhdlSynthesis> units, std::string& top,
                     std::string& error) {
    const ToolRun run = SynthesiseVhdl(units);
    // `units` is a copy owned by this function, and its written flags are read after the run.
    // `top` ends as the top module of the last unit adopted.
    for (const VhdlSynthesis& unit : units)
        if (unit.written)
            AdoptUnit(reads, unit, top);
    error = run.error;
    return run.ok;
}

// `reads` is taken by value, so steps added for a run that fails are dropped with it.
bool ElaborateVhdl(std::vector<ReadStep> reads, const ElaborateRequest& request, std::string& error) {
    std::string top;
    if (!SynthesiseUnits(reads, {UnitSynthesis(request)}, top, error))
        return false;
    // No parameters are passed on: the generics already went to GHDL with the request and are
    // fixed in the Verilog it wrote.
    return Build(reads, ElaborationTail(top, {}), error);
}

// Mixed language: every VHDL entity the Verilog sources name is synthesised
// by GHDL (with its default generics) to a Verilog module of its own.
bool AddInstantiatedEntities(std::vector<ReadStep>& reads, std::string& error) {
    std::unordered_set<std::string> words;
    // Steps written by GHDL are passed over, so only names in the Verilog sources bring in
    // entities.
    for (const auto& step : reads)
        if (step.ghdlUnit.empty())
            for (const auto& file : step.files)
                words.merge(ScanVerilogFile(file).identifiers);
    std::vector<VhdlSynthesis> units;
    for (const auto& entry : FlowState::Get().vhdlFiles)
        for (const VhdlUnit& unit : VhdlUnits(entry.first))
            if (unit.kind == "entity" && words.count(Lower(unit.name)))
                units.push_back(UnitSynthesis({unit.name, "", entry.first, {}, {}}));
    std::string top;
    // Without a matching entity GHDL is not run at all. The top found here is dropped, because the
    // caller elaborates with the top of its own request.
    return units.empty() || SynthesiseUnits(reads, std::move(units), top, error);
}

bool ElaborateWith(const std::vector<ReadStep>& reads, ElaborateRequest request, std::string& error) {
    FlowState& state = FlowState::Get();
    const bool anyVerilog =
        std::any_of(reads.begin(), reads.end(), [](const ReadStep& s) { return s.ghdlUnit.empty(); });
    std::string library;
    // A VHDL unit of the top's name goes before a Verilog module of that name. The library where
    // it was found replaces the requested one, since the search may have ended in another.
    if (!request.top.empty() && FindVhdlUnit(request.top, request.library, library)) {
        request.library = library;
        return ElaborateVhdl(reads, request, error);
    }
    // Reached with a top that is no VHDL unit, or with no top but Verilog sources. The entities
    // must be added before Build, or hierarchy -check would find their instances without a module.
    if (!request.top.empty() || anyVerilog) {
        std::vector<ReadStep> all = reads;
        if (!AddInstantiatedEntities(all, error))
            return false;
        return Build(all, ElaborationTail(request.top, request.parameters), error);
    }
    if (!state.vhdlFiles.empty()) {
        // A missing or unknown library falls back to the first one by name.
        if (request.library.empty() || !state.vhdlFiles.count(request.library))
            request.library = state.vhdlFiles.begin()->first;
        return ElaborateVhdl(reads, request, error);
    }
    error = "Error: Nothing to elaborate: read the design files first";
    return false;
}

// The request goes before the global variable; with neither set the result is empty, which the
// callers take as no top.
std::string GlobalOr(const std::string& given, const char* name) {
    if (!given.empty())
        return given;
    return GlobalText(name).value_or("");
}

// A netlist of technology cells: Yosys gets the library's cells as black
// boxes (the loader then takes the technology cells themselves).
bool AddTechnologyCells(const std::string& library, std::vector<ReadStep>& reads, std::string& error) {
    const tech::TechnologyFile* file = tech::LoadedTechnology(library);
    if (!file) {
        error = "Error: Technology library " + library + " is not loaded (load_library " + library + ")";
        return false;
    }
    const std::string stub = FlowState::Get().Scratch() + "/cells_" + library + ".v";
    // The path of the stub file marks its step, so a second netlist of the same library adds none.
    if (std::any_of(reads.begin(), reads.end(),
                    [&](const ReadStep& s) { return s.files == std::vector{stub}; }))
        return true;
    if (!WriteWholeFile(stub, tech::CellStubsVerilog(*file), error))
        return false;
    // Placed in front because this read has no -overwrite: a source module with the name of a cell
    // then replaces the stub, where the other order would be a redefinition error in Yosys.
    reads.insert(reads.begin(), {{"read_verilog", "-lib", stub}, {stub}, library, ""});
    return true;
}

bool ReadVerilog(Tcl_Interp* interp, const ReadRequest& request, const std::vector<std::string>& files,
                 std::string& error) {
    FlowState& state = FlowState::Get();
    std::vector<std::string> command{"read_verilog", "-sv", "-overwrite"};
    for (const auto& dir : ListWords(interp, GlobalText("hdl_input_location").value_or("")))
        if (!dir.empty())
            command.insert(command.end(), {"-I", dir});
    // The folder of each source is searched too, after those of hdl_input_location, so includes
    // beside a source are found from any working folder.
    for (const auto& file : files)
        command.push_back("-I" + fs::path(file).parent_path().string());
    command.insert(command.end(), files.begin(), files.end());
    std::vector<ReadStep> reads = state.reads;
    // Only a step with exactly the same files in the same order is replaced. After a.v and b.v
    // were read together, reading a.v alone adds a step, whose -overwrite brings in the newer
    // module.
    reads.erase(
        std::remove_if(reads.begin(), reads.end(), [&](const ReadStep& s) { return s.files == files; }),
        reads.end());
    reads.push_back({command, files, request.library, ""});
    if (!request.technology.empty() && !AddTechnologyCells(request.technology, reads, error))
        return false;
    // Names are entered before the build, so the maps are copied to be put back if it fails. This
    // also takes back the entries AdoptUnit makes for entities during elaboration.
    const auto savedLibrary = state.moduleLibrary;
    const auto savedView = state.moduleView;
    for (const auto& file : files)
        for (const auto& module : ScanVerilogFile(file).modules) {
            state.moduleLibrary[module] = request.library;
            state.moduleView[module] = "rtl";
        }
    bool ok;
    if (request.elaborate) {
        ElaborateRequest elaborate{
            GlobalOr(request.top, "module"), "", request.library, {}, request.parameters};
        // Parameters of the request replace the global ones as a whole; the two lists are not
        // merged.
        if (elaborate.parameters.empty())
            elaborate.parameters = ListWords(interp, GlobalText("parameters").value_or(""));
        ok = ElaborateWith(reads, elaborate, error);
    } else {
        // Without elaboration there is no hierarchy command, so top and parameters have no effect
        // here.
        ok = Build(reads, {{"proc"}, {"opt_clean"}}, error);
    }
    if (!ok) {
        state.moduleLibrary = savedLibrary;
        state.moduleView = savedView;
        return false;
    }
    NotifyGui(interp, {"browser", "format_VERILOG"});
    return true;
}

bool ReadVhdl(Tcl_Interp* interp, const ReadRequest& request, const std::vector<std::string>& files,
              std::string& error) {
    FlowState& state = FlowState::Get();
    const ToolRun run = AnalyseVhdl(request.library, files);
    if (!run.ok) {
        error = run.error;
        return false;
    }
    // Files are recorded only after GHDL accepted them, each once and in the order first read. The
    // first read of a library creates its entry, which FindVhdlUnit and ElaborateWith look for.
    auto& known = state.vhdlFiles[request.library];
    for (const auto& file : files)
        if (std::find(known.begin(), known.end(), file) == known.end())
            known.push_back(file);
    NotifyGui(interp, {"browser", "format_VHDL"});
    // A read without elaboration ends here: the files are analysed, but no read step is added and
    // the present design stays.
    if (!request.elaborate)
        return true;
    ElaborateRequest elaborate{
        GlobalOr(request.top, "entity"), request.architecture, request.library, request.generics, {}};
    // The global architecture belongs to the global entity, so a top named in the request does not
    // take it.
    if (request.top.empty() && elaborate.architecture.empty())
        elaborate.architecture = GlobalText("architecture").value_or("");
    if (elaborate.generics.empty())
        elaborate.generics = ListWords(interp, GlobalText("generic").value_or(""));
    // Called directly because ElaborateWith, given no top, would choose the Verilog sources if
    // there are some, and not the library just read.
    if (elaborate.top.empty())
        return ElaborateVhdl(state.reads, elaborate, error);
    return ElaborateWith(state.reads, elaborate, error);
}

} // namespace

std::string FormatOfFile(const std::string& path) {
    // Compared in lower case, so ALU.VHD counts as VHDL. An unknown extension gives an empty
    // string.
    const std::string extension = Lower(fs::path(path).extension().string());
    if (extension == ".v" || extension == ".sv" || extension == ".vh" || extension == ".vlg" ||
        extension == ".verilog")
        return "VERILOG";
    if (extension == ".vhd" || extension == ".vhdl" || extension == ".vho")
        return "VHDL";
    return "";
}

bool ReadHdl(Tcl_Interp* interp, const ReadRequest& request, std::string& error) {
    if (request.files.empty()) {
        error = "Error: read: no files given";
        return false;
    }
    std::vector<std::string> files;
    // The chain stops at the first failure, so `error` holds that one's message. The scratch
    // folder comes last and is not made for a request with bad paths.
    if (!AbsoluteFiles(request.files, files, error) || !NamesToolsTake(request.format, files, error) ||
        !FlowState::Get().MakeScratch(error))
        return false;
    // Yosys loads while the files are analysed.
    PrepareYosys();
    for (const auto& file : files)
        NotifyGui(interp, {"pre_analyze", file});
    // Every format other than "VHDL" is read as Verilog.
    if (request.format == "VHDL")
        return ReadVhdl(interp, request, files, error);
    return ReadVerilog(interp, request, files, error);
}

bool Elaborate(const ElaborateRequest& request, std::string& error) {
    // Making the folder here turns a failure into a message; the later calls of Scratch would
    // throw instead.
    if (!FlowState::Get().MakeScratch(error))
        return false;
    return ElaborateWith(FlowState::Get().reads, request, error);
}

} // namespace zorovure::flow
