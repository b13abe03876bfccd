/*
 * Turns a list of Yosys commands into a new state of the design. Most entry points build a
 * StepRequest for Step, which assembles one script from the carried RTLIL files, the pending
 * renames and the commands, runs it, loads the JSON it wrote and swaps the database. BuildDesign
 * does the same without a stage to start from, while RunOnDesign only runs a script and keeps
 * nothing. All of them share FlowState, which holds the file names of both stages and the mapped
 * target. The old files are deleted only after the swap, since a failed step falls back on them.
 */
#include "engine/flow/design_step.h"

#include "engine/api/hier.h"
#include "engine/core/notify.h"
#include "engine/db/database.h"
#include "engine/db/rename_journal.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/tools.h"
#include "engine/flow/write_failure.h"
#include "engine/flow/yosys_selection.h"
#include "engine/netlist/json_loader.h"
#include "engine/tech/technology_library.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace zorovure::flow {

namespace {

using db::RenameRecord;

// Records that apply to a stage: cell (module) renames to both, the others
// to the stage of their view.
bool AppliesTo(const RenameRecord& record, bool mappedStage) {
    // Cell renames ignore the record's mapped flag. Library records match neither stage, so they
    // add no command to a script.
    return record.kind == RenameRecord::kCell ||
           (record.kind != RenameRecord::kLibrary && record.mapped == mappedStage);
}

// For marks, newName holds the attribute. Setting one on an instance gives setattr -set <newName>
// 1 <cell selection>; clearing it on a module gives setattr -mod -unset <newName> <module
// selection>.
std::vector<std::string> MarkCommand(const RenameRecord& record) {
    const bool module = record.kind == RenameRecord::kModuleMark;
    const std::string selection =
        module ? SelectionPattern(record.module) : CellSelection(record.module, record.toolName);
    std::vector<std::string> command{"setattr"};
    if (module)
        command.push_back("-mod");
    if (record.set)
        command.insert(command.end(), {"-set", record.newName, "1"});
    else
        command.insert(command.end(), {"-unset", record.newName});
    command.push_back(selection);
    return command;
}

bool Touches(const std::vector<RenameRecord>& renames, bool mappedStage) {
    return std::any_of(renames.begin(), renames.end(),
                       [&](const RenameRecord& r) { return AppliesTo(r, mappedStage); });
}

// Keeps the order of the records, so a later one can refer to a name an earlier one introduced.
Commands RenameCommands(const std::vector<RenameRecord>& renames, bool mappedStage) {
    Commands out;
    for (const RenameRecord& record : renames) {
        if (!AppliesTo(record, mappedStage))
            continue;
        if (record.kind == RenameRecord::kCell) {
            out.push_back({"rename", record.module, record.newName});
        } else if (record.kind != RenameRecord::kInstance) {
            out.push_back(MarkCommand(record));
        } else {
            // Inside a module, rename acts on its objects; at design level it acts on modules. The
            // closing cd .. is therefore needed before the next record.
            out.push_back({"cd", record.module});
            out.push_back({"rename", record.toolName, record.newName});
            out.push_back({"cd", ".."});
        }
    }
    return out;
}

void Append(Commands& to, const Commands& from) {
    to.insert(to.end(), from.begin(), from.end());
}

void Remove(const DesignStage& stage) {
    // With the error code overload a file that is already gone does not throw. Empty names are
    // skipped, so a stage that was never written can be passed too.
    std::error_code ignored;
    for (const std::string* file : {&stage.carrier, &stage.json})
        if (!file->empty())
            std::filesystem::remove(*file, ignored);
}

// A tool's files cut short by a full disk or the file-size limit: the error
// names that, not what the tool or the loader made of the rest.
void ExplainCutOutput(const std::vector<const DesignStage*>& stages, std::string& error) {
    for (const DesignStage* stage : stages)
        for (const std::string* file : {&stage->carrier, &stage->json}) {
            // When no file has a write failure, the caller's error text stays as it was; otherwise
            // the first one found replaces it.
            const std::string reason = file->empty() ? "" : WriteFailureReason(*file);
            if (!reason.empty()) {
                error = "Error: Cannot write " + *file + ": " + reason;
                return;
            }
        }
}

// New file names for a stage written by a step.
DesignStage NewStage(const char* kind) {
    // One counter serves both kinds, giving for example rtl1 and then mapped2. A name does not
    // come twice in a process, so a script never writes over the stage file it is reading.
    static int count = 0;
    const std::string base = FlowState::Get().Scratch() + "/" + kind + std::to_string(++count);
    return {base + ".il", base + ".json"};
}

void Write(Commands& script, const DesignStage& stage) {
    script.push_back({"write_rtlil", stage.carrier});
    script.push_back({"write_json", stage.json});
}

// Loads the parts into an arena of their own, which the caller owns. The current design is not
// touched, so a failed load only drops the new arena.
std::unique_ptr<db::Arena> LoadParts(const DesignRecord& record, const std::vector<netlist::JsonPart>& parts,
                                     const std::string& target, std::string& error) {
    db::Database& database = db::Database::Get();
    netlist::LoadOptions options;
    options.moduleLibrary.insert(record.moduleLibrary.begin(), record.moduleLibrary.end());
    options.moduleView.insert(record.moduleView.begin(), record.moduleView.end());
    options.ghdlModules.insert(record.ghdlModules.begin(), record.ghdlModules.end());
    options.vhdl = record.vhdlMap.Empty() ? nullptr : &record.vhdlMap;
    // Several libraries may have cells of one name: the target's come first.
    if (db::Arena* preferred = target.empty() ? nullptr : tech::TechnologyArena(target))
        options.technology.push_back(preferred);
    // The current design is no technology and is left out; the search keeps the target's arena
    // from being listed twice.
    for (db::Arena* arena : database.Arenas())
        if (arena != database.Design() && std::find(options.technology.begin(), options.technology.end(),
                                                    arena) == options.technology.end())
            options.technology.push_back(arena);
    std::unique_ptr<db::Arena> arena = database.NewArena();
    std::string why;
    if (!netlist::LoadYosysJsonParts(parts, options, *arena, why)) {
        error = "Error: Cannot load the design written by Yosys: " + why;
        return nullptr;
    }
    return arena;
}

// The RTL part comes first, and the mapped one joins it under the view name "netlist" only when
// that stage exists.
std::vector<netlist::JsonPart> Parts(const DesignStage& rtl, const DesignStage& mapped) {
    std::vector<netlist::JsonPart> parts{{rtl.json, "", true}};
    if (!mapped.Empty())
        parts.push_back({mapped.json, "netlist", false});
    return parts;
}

bool Load(const std::vector<netlist::JsonPart>& parts, const std::string& target, std::string& error,
          int subcode = 0) {
    // The library and view names of modules come from FlowState, so entries for modules a step
    // creates must be there before it runs.
    std::unique_ptr<db::Arena> arena = LoadParts(FlowState::Get(), parts, target, error);
    if (!arena)
        return false;
    SwapDesign(std::move(arena), subcode);
    return true;
}

enum class StepKind { kRtl, kMapped, kMap };

// The commands are held by reference, so a request must not outlive the call it is built for.
struct StepRequest {
    StepKind kind;
    const Commands& commands;
    std::string target;
    std::chrono::seconds limit{0};
    int subcode = 0;
    bool dropMapped = false; // an RTL step after which no mapped stage is left
};

// Runs one step (see the header) and swaps stages and database on success.
bool Step(const StepRequest& request, std::string& error) {
    FlowState& state = FlowState::Get();
    if (state.rtl.Empty()) {
        error = "Error: No design has been read";
        return false;
    }
    // A stage about to be dropped counts as absent: no renames are replayed on it and it is not
    // loaded again.
    const bool hasMapped = !state.mapped.Empty() && !request.dropMapped;
    // Taken only after the check above, so that early return leaves the journal alone. Every later
    // failure has to hand the records back.
    std::vector<RenameRecord> renames = db::TakeRenames();
    // A stage is rewritten when the commands work on it or a pending rename touches it. A mapped
    // step with a pending cell rename thus rewrites both stages, with an instance rename of the
    // mapped view only the mapped one. A mapping never reads the old mapped stage, because its
    // result replaces it.
    const bool rtlRuns = request.kind != StepKind::kMapped || Touches(renames, false);
    const bool mappedRuns = request.kind == StepKind::kMapped ||
                            (request.kind == StepKind::kRtl && hasMapped && Touches(renames, true));
    // A stage left empty here means that the step did not rewrite it; the code below relies on
    // that.
    DesignStage rtl, mapped;
    Commands script;
    if (rtlRuns) {
        script.push_back({"read_rtlil", state.rtl.carrier});
        Append(script, RenameCommands(renames, false));
        if (request.kind == StepKind::kRtl)
            Append(script, request.commands);
        // For a mapping the RTL stage is written before the commands run, so it gets the renames
        // but not the mapping. Without renames its present files stay valid.
        if (request.kind != StepKind::kMap || Touches(renames, false))
            Write(script, rtl = NewStage("rtl"));
        if (request.kind == StepKind::kMap) {
            Append(script, request.commands);
            // The family's cell models (black boxes, thousands for some
            // families) are the technology library's cells: the stage does
            // not carry them.
            script.push_back({"delete", "=A:blackbox"});
            Write(script, mapped = NewStage("mapped"));
        }
    }
    if (mappedRuns) {
        // Both stages hold modules of the same names, so the RTL ones must be gone before the
        // mapped ones are read.
        if (rtlRuns)
            script.push_back({"design", "-reset"});
        script.push_back({"read_rtlil", state.mapped.carrier});
        Append(script, RenameCommands(renames, true));
        if (request.kind == StepKind::kMapped)
            Append(script, request.commands);
        Write(script, mapped = NewStage("mapped"));
    }
    const std::string target = request.kind == StepKind::kMap ? request.target : state.target;
    // The new arena needs both stages, so one that was not rewritten is loaded from its present
    // JSON.
    const DesignStage& rtlNow = rtl.Empty() ? state.rtl : rtl;
    const DesignStage& mappedNow = !mapped.Empty() ? mapped : hasMapped ? state.mapped : DesignStage{};
    const ToolRun run = RunYosys(script, request.limit);
    bool ok = run.ok;
    error = run.error;
    if (ok) {
        ok = Load(Parts(rtlNow, mappedNow), target, error, request.subcode);
    }
    if (!ok) {
        // Has to come before the removals, as it inspects the files they delete.
        ExplainCutOutput({&rtl, &mapped}, error);
        Remove(rtl);
        Remove(mapped);
        db::RestoreRenames(std::move(renames));
        return false;
    }
    // Nothing from here on can fail: the database already shows the new design, and the carried
    // files follow it.
    if (!rtl.Empty()) {
        Remove(state.rtl);
        state.rtl = rtl;
    }
    // Also reached when only renames were replayed on the mapped stage; target then equals
    // state.target and does not change.
    if (!mapped.Empty()) {
        Remove(state.mapped);
        state.mapped = mapped;
        state.target = target;
    } else if (request.dropMapped) {
        Remove(state.mapped);
        state.mapped = {};
        state.target.clear();
    }
    return true;
}

} // namespace

bool BuildDesign(const Commands& commands, std::string& error) {
    FlowState& state = FlowState::Get();
    const DesignStage rtl = NewStage("rtl");
    Commands script = commands;
    Write(script, rtl);
    const ToolRun run = RunYosys(script);
    error = run.error;
    // The load is tried only after a good run, and its default subcode 0 announces a new design.
    if (!run.ok || !Load({{rtl.json, "", true}}, "", error)) {
        ExplainCutOutput({&rtl}, error);
        Remove(rtl);
        return false;
    }
    Remove(state.rtl);
    Remove(state.mapped);
    state.rtl = rtl;
    state.mapped = {};
    state.target.clear();
    return true;
}

std::unique_ptr<db::Arena> LoadStages(const DesignRecord& record, std::string& error) {
    return LoadParts(record, Parts(record.rtl, record.mapped), record.target, error);
}

// The replacement runs as a callback between the notifications. Views and instances found earlier
// belong to the old arena and must be looked up again afterwards.
void SwapDesign(std::unique_ptr<db::Arena> arena, int subcode) {
    db::Database& database = db::Database::Get();
    NotifyDesignSetChange(database.Libset(), subcode, [&] { database.ReplaceDesign(std::move(arena)); });
}

bool ChangeDesign(const Commands& commands, std::string& error, int subcode) {
    const bool mapped = !FlowState::Get().mapped.Empty();
    return Step({mapped ? StepKind::kMapped : StepKind::kRtl, commands, "", {}, subcode}, error);
}

bool ChangeRtl(const Commands& commands, std::string& error, int subcode) {
    // Pending renames that reach the mapped stage are still written into it, although the commands
    // run on the RTL stage alone.
    return Step({StepKind::kRtl, commands, "", {}, subcode}, error);
}

bool DropMappedStage(std::string& error, int subcode) {
    // Without commands the step just replays the RTL renames and reloads. Records that concern
    // only the mapped stage vanish with it.
    return Step({StepKind::kRtl, {}, "", {}, subcode, true}, error);
}

// Reads the journal without emptying it, because the step that runs these commands takes the
// records itself. The carrier is still the old file at that point, so the renames must be replayed
// here too.
Commands ReadRtlStage() {
    Commands script{{"read_rtlil", FlowState::Get().rtl.carrier}};
    Append(script, RenameCommands(db::PendingRenames(), false));
    return script;
}

bool MapDesign(const Commands& commands, std::string& error, const std::string& target,
               std::chrono::seconds limit) {
    return Step({StepKind::kMap, commands, target, limit}, error);
}

bool RunOnDesign(const Commands& commands, std::string& error, bool rtl) {
    FlowState& state = FlowState::Get();
    if (state.rtl.Empty()) {
        error = "Error: No design has been read";
        return false;
    }
    const bool mapped = !rtl && !state.mapped.Empty();
    Commands script{{"read_rtlil", (mapped ? state.mapped : state.rtl).carrier}};
    // The journal keeps its records, since this copy is not written back as a stage.
    Append(script, PendingRenameCommands(rtl));
    Append(script, commands);
    const ToolRun run = RunYosys(script);
    error = run.error;
    return run.ok;
}

Commands PendingRenameCommands(bool rtl) {
    // Chooses the stage by the same rule as RunOnDesign; the two must stay in agreement, or
    // renames would be replayed on the wrong stage.
    return RenameCommands(db::PendingRenames(), !rtl && !FlowState::Get().mapped.Empty());
}

bool HasDesign() {
    return !FlowState::Get().rtl.Empty();
}

bool HasMappedStage() {
    return !FlowState::Get().mapped.Empty();
}

const std::string& MappedTarget() {
    return FlowState::Get().target;
}

namespace {

// The levels of user modules below a view, itself counted: 1 for a leaf.
int HierarchyDepth(const db::Arena& arena, const db::View& view,
                   std::unordered_map<const db::View*, int>& known) {
    // Each view is computed once, however often it is instantiated. If top holds a leaf a and a
    // module b with a leaf c, then a and c are 1, b is 2 and top is 3.
    if (const auto found = known.find(&view); found != known.end())
        return found->second;
    known[&view] = 1; // a recursive instantiation ends here
    int depth = 1;
    for (uint32_t i : view.insts) {
        const db::View* child = db::Get<db::View>(arena.insts[i].def);
        // Library cells and instances without a definition add no level.
        if (child && child->flags.user)
            depth = std::max(depth, 1 + HierarchyDepth(arena, *child, known));
    }
    known[&view] = depth;
    return depth;
}

} // namespace

void* TopView(bool mapped) {
    db::Arena* arena = db::Database::Get().Design();
    if (!arena)
        return nullptr;
    void* root = nullptr;
    int rootDepth = 0;
    std::unordered_map<const db::View*, int> depths;
    for (uint32_t v = 0; v < arena->views.size(); ++v) {
        const db::View& view = arena->views[v];
        // The search covers RTL views only; a mapped view is reached at the end through the cell
        // it shares with its RTL view.
        if (!view.flags.user || !view.flags.rtl)
            continue;
        void* handle = arena->H(db::kView, v);
        if (hier_object_find_att_by_name(handle, "top")) {
            root = handle;
            break;
        }
        // Of the modules no other instantiates, the one with the deepest
        // hierarchy is the design: a module read beside its own parameterised
        // copy is not.
        if (!view.whereUsed.empty())
            continue;
        const int depth = HierarchyDepth(*arena, view, depths);
        // A depth is at least 1, so the first candidate always beats the initial 0. With depths 2,
        // 3 and 3 the third module wins.
        if (depth >= rootDepth) {
            root = handle;
            rootDepth = depth;
        }
    }
    if (!mapped || !root)
        return root;
    // When the cell has no mapped view, the RTL view is returned even though the mapped one was
    // asked for.
    for (uint32_t sibling : arena->cells[db::Get<db::View>(root)->owner].views)
        if (!arena->views[sibling].flags.rtl)
            return arena->H(db::kView, sibling);
    return root;
}

} // namespace zorovure::flow
