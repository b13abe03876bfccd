/*
 * Builds GHDL command lines and turns what the runs leave behind into unit lists and Verilog text.
 * Analysis, listing and synthesis share CommonArgs, so they agree on the standard, the work folder
 * and the search folders as long as vhdl_87 keeps its value. Unit lists are held in one
 * process-wide cache: AnalyseVhdl drops the entry of its library, ForgetVhdlUnits drops them all,
 * and VhdlUnits fills an entry again when it is next asked.
 */
#include "engine/flow/vhdl_units.h"

#include "engine/api/zorovure.h"
#include "engine/core/globals.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/ghdl_case_defaults.h"
#include "engine/flow/write_failure.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace zorovure::flow {

namespace {

// The VHDL standard: VHDL-87 when the engine variable vhdl_87 is TRUE, else
// VHDL-2008 (which reads VHDL-93 sources too).
std::string Standard() {
    return GlobalBoolean("vhdl_87") ? "87" : "08";
}

// The library's own folder goes into --workdir and is left out of the -P search folders.
std::vector<std::string> CommonArgs(const std::string& library) {
    FlowState& state = FlowState::Get();
    std::vector<std::string> args{"--std=" + Standard(), "--workdir=" + state.VhdlLibraryDir(library),
                                  "--work=" + library};
    // Other libraries a unit may use.
    for (const auto& dir : state.VhdlLibraryDirs())
        if (dir != state.VhdlLibraryDir(library))
            args.push_back("-P" + dir);
    return args;
}

// Units by library, as GHDL listed them after the last analysis.
std::map<std::string, std::vector<VhdlUnit>>& UnitCache() {
    static std::map<std::string, std::vector<VhdlUnit>> cache;
    return cache;
}

// The units GHDL recorded in the library file ("<lib>-obj08.cf"), read
// directly: a line per unit such as "  architecture rtl of cnt at 6( 199) ...".
bool UnitsFromLibraryFile(const std::string& library, std::vector<VhdlUnit>& units) {
    std::ifstream in(FlowState::Get().VhdlLibraryDir(library) + "/" + library + "-obj" + Standard() + ".cf");
    std::string line;
    // A missing file or a first line that does not begin with "v " makes the caller fall back to
    // asking GHDL itself.
    if (!in || !std::getline(in, line) || line.rfind("v ", 0) != 0)
        return false;
    while (std::getline(in, line)) {
        // Unit lines are indented; lines that start in the first column are not units and are
        // passed over.
        if (line.empty() || !std::isspace(static_cast<unsigned char>(line.front())))
            continue;
        std::istringstream words(line);
        VhdlUnit unit;
        std::string word;
        words >> unit.kind >> unit.name >> word;
        // For "package body p" the second word is "body", not a name. The package has a line of
        // its own, so the body is left out.
        if (unit.kind == "package" && unit.name == "body")
            continue;
        if (word == "of")
            words >> unit.of >> word;
        // A line of another shape rejects the whole file, since a partial list would look
        // complete. The caller then discards the units gathered so far.
        if (word != "at")
            return false;
        units.push_back(unit);
    }
    return true;
}

} // namespace

void ForgetVhdlUnits() {
    UnitCache().clear();
}

ToolRun AnalyseVhdl(const std::string& library, const std::vector<std::string>& files) {
    std::vector<std::string> args{"-a"};
    const auto common = CommonArgs(library);
    args.insert(args.end(), common.begin(), common.end());
    args.push_back("-fno-caret-diagnostics");
    args.insert(args.end(), files.begin(), files.end());
    // Dropped before the run and whatever its result, because even a failed analysis may have
    // changed the library.
    UnitCache().erase(library);
    return RunGhdl(args, false);
}

std::vector<VhdlUnit> VhdlUnits(const std::string& library) {
    auto cached = UnitCache().find(library);
    if (cached != UnitCache().end())
        return cached->second;
    std::vector<VhdlUnit> fromFile;
    if (UnitsFromLibraryFile(library, fromFile))
        return UnitCache()[library] = fromFile;
    std::vector<std::string> args{"--dir"};
    const auto common = CommonArgs(library);
    args.insert(args.end(), common.begin(), common.end());
    const ToolRun run = RunGhdl(args, true);
    std::vector<VhdlUnit> units;
    for (const auto& line : run.output) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream words(line);
        VhdlUnit unit;
        std::string of;
        // An architecture line has four words, as in "architecture rtl of cnt"; on an "entity cnt"
        // line the last two reads find nothing and unit.of stays empty.
        words >> unit.kind >> unit.name >> of >> unit.of;
        if (!unit.name.empty())
            units.push_back(unit);
    }
    // The list of a failed run is returned but not kept, so the next call asks GHDL again.
    if (run.ok)
        UnitCache()[library] = units;
    return units;
}

namespace {

std::vector<std::string> SynthesisArgs(const VhdlSynthesis& what, const char* output) {
    std::vector<std::string> args{"--synth"};
    const auto common = CommonArgs(what.library);
    args.insert(args.end(), common.begin(), common.end());
    for (const auto& generic : what.generics)
        args.push_back("-g" + generic);
    args.push_back(output);
    // The architecture is positional and follows the unit, so without a unit it is not passed at
    // all.
    if (!what.unit.empty()) {
        args.push_back(what.unit);
        if (!what.architecture.empty())
            args.push_back(what.architecture);
    }
    return args;
}

// The top entity GHDL names in its notes, else the unit asked for.
std::string TopEntity(const std::string& unit, const std::vector<std::string>& notes) {
    // The last matching note wins. The 15 added below is the length of the searched text with its
    // opening quote, so the name starts right after that quote.
    std::string top = unit;
    for (const auto& note : notes) {
        const size_t quote = note.find("top entity is \"");
        if (quote != std::string::npos) {
            const size_t start = quote + 15;
            top = note.substr(start, note.find('"', start) - start);
        }
    }
    return top;
}

bool NeedsCaseDefaults(const ToolRun& verilog) {
    return verilog.ok && HasCaseWithoutDefault(verilog.output);
}

} // namespace

ToolRun SynthesiseVhdl(std::vector<VhdlSynthesis>& units) {
    std::vector<GhdlJob> jobs;
    for (const VhdlSynthesis& unit : units)
        jobs.push_back({SynthesisArgs(unit, "--out=verilog"), true});
    // The raw jobs follow all the Verilog jobs, so with n units the runs i and n + i belong
    // together. Each raw job carries the index of its Verilog job and the test that decides on
    // that job's run.
    for (size_t i = 0; i < units.size(); ++i)
        jobs.push_back(
            {SynthesisArgs(units[i], "--out=raw"), true, true, static_cast<int>(i), NeedsCaseDefaults});
    std::vector<ToolRun> runs = RunGhdlJobs(jobs);
    for (size_t i = 0; i < units.size(); ++i) {
        ToolRun& run = runs[i];
        // Set before the run is checked, so a unit that failed still gets its top name.
        units[i].top = TopEntity(units[i].unit, run.notes);
        if (!run.ok)
            return run;
        // Only cases without a default take one: a raw netlist made beside a
        // unit that needs none changes nothing.
        if (const ToolRun& raw = runs[units.size() + i]; raw.ok)
            AddCaseDefaults(run.output, raw.output);
        std::string verilog;
        for (const auto& line : run.output)
            verilog += line + "\n";
        if (!WriteWholeFile(units[i].verilogPath, verilog, run.error)) {
            run.ok = false;
            util_printf("%s\n", run.error.c_str());
            return run;
        }
        units[i].written = true;
    }
    ToolRun done;
    done.ok = true;
    return done;
}

} // namespace zorovure::flow
