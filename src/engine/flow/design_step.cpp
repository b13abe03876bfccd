#include "engine/flow/design_step.h"

#include "engine/api/hier.h"
#include "engine/core/notify.h"
#include "engine/db/database.h"
#include "engine/db/rename_journal.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/tools.h"
#include "engine/flow/write_failure.h"
#include "engine/netlist/json_loader.h"

#include <filesystem>

namespace zorovure::flow {

namespace {

Commands RenameCommands(const std::vector<db::RenameRecord>& renames) {
    Commands out;
    for (const db::RenameRecord& record : renames) {
        if (record.kind == db::RenameRecord::kCell) {
            out.push_back({"rename", record.module, record.newName});
        } else if (record.kind == db::RenameRecord::kInstance) {
            out.push_back({"cd", record.module});
            out.push_back({"rename", record.toolName, record.newName});
            out.push_back({"cd", ".."});
        }
    }
    return out;
}

bool Load(const std::vector<netlist::JsonPart>& parts, std::string& error) {
    FlowState& state = FlowState::Get();
    db::Database& database = db::Database::Get();
    netlist::LoadOptions options;
    options.moduleLibrary.insert(state.moduleLibrary.begin(), state.moduleLibrary.end());
    options.moduleView.insert(state.moduleView.begin(), state.moduleView.end());
    options.ghdlModules.insert(state.ghdlModules.begin(), state.ghdlModules.end());
    options.vhdl = state.vhdlMap.Empty() ? nullptr : &state.vhdlMap;
    for (db::Arena* arena : database.Arenas())
        if (arena != database.Design())
            options.technology.push_back(arena);
    std::unique_ptr<db::Arena> arena = database.NewArena();
    std::string why;
    if (!netlist::LoadYosysJsonParts(parts, options, *arena, why)) {
        error = "Error: Cannot load the design written by Yosys: " + why;
        return false;
    }
    NotifyDesignSetChange(database.Libset(), 0, [&] { database.ReplaceDesign(std::move(arena)); });
    return true;
}

// A tool's files cut short by a full disk or the file-size limit: the error
// names that, not what the tool or the loader made of the rest.
void ExplainCutOutput(const std::vector<std::string>& outputs, std::string& error) {
    for (const std::string& path : outputs) {
        const std::string reason = WriteFailureReason(path);
        if (!reason.empty()) {
            error = "Error: Cannot write " + path + ": " + reason;
            return;
        }
    }
}

void Remove(const std::string& path) {
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove(path, ignored);
}

// Runs the commands, writes carrier and JSON, loads. With `rtlJson` the
// result is the mapped stage: views `mappedView` beside the RTL views of
// that JSON.
bool Step(const Commands& commands, const std::string& rtlJson, const std::string& mappedView,
          std::string& error) {
    FlowState& state = FlowState::Get();
    const std::string base = state.Scratch() + "/design" + std::to_string(state.stepCount + 1);
    Commands all = commands;
    all.push_back({"write_rtlil", base + ".il"});
    all.push_back({"write_json", base + ".json"});
    const ToolRun run = RunYosys(all);
    std::vector<netlist::JsonPart> parts;
    if (!rtlJson.empty())
        parts.push_back({rtlJson, "", true});
    parts.push_back({base + ".json", rtlJson.empty() ? "" : mappedView, rtlJson.empty()});
    const bool loaded = run.ok && Load(parts, error);
    if (!run.ok)
        error = run.error;
    if (!loaded)
        ExplainCutOutput({base + ".il", parts.front().path, parts.back().path}, error);
    Remove(base + ".json");
    if (!loaded) {
        Remove(base + ".il");
        return false;
    }
    Remove(state.carrier);
    state.carrier = base + ".il";
    return true;
}

Commands OnCarrier(const Commands& commands, const std::vector<db::RenameRecord>& renames) {
    Commands all{{"read_rtlil", FlowState::Get().carrier}};
    for (auto& command : RenameCommands(renames))
        all.push_back(std::move(command));
    all.insert(all.end(), commands.begin(), commands.end());
    return all;
}

// The renames go to the tool with the step; a failed step leaves them for
// the next one, since the database still holds the new names.
bool StepWithRenames(const Commands& commands, const std::string& rtlJson, const std::string& mappedView,
                     std::string& error) {
    std::vector<db::RenameRecord> renames = db::TakeRenames();
    if (Step(OnCarrier(commands, renames), rtlJson, mappedView, error))
        return true;
    db::RestoreRenames(std::move(renames));
    return false;
}

// A tool step on the design needs one that was read.
bool HasDesign(const FlowState& state, std::string& error) {
    if (!state.carrier.empty())
        return true;
    error = "Error: No design has been read";
    return false;
}

} // namespace

bool BuildDesign(const Commands& commands, std::string& error) {
    FlowState& state = FlowState::Get();
    if (!Step(commands, "", "", error))
        return false;
    Remove(state.rtlJson);
    state.rtlJson.clear();
    return true;
}

bool ChangeDesign(const Commands& commands, std::string& error) {
    FlowState& state = FlowState::Get();
    if (!HasDesign(state, error))
        return false;
    if (!state.rtlJson.empty())
        return StepWithRenames(commands, state.rtlJson, "netlist", error);
    return StepWithRenames(commands, "", "", error);
}

bool MapDesign(const Commands& commands, std::string& error) {
    FlowState& state = FlowState::Get();
    if (!HasDesign(state, error))
        return false;
    if (!state.rtlJson.empty())
        return StepWithRenames(commands, state.rtlJson, "netlist", error);
    // The RTL stage as it is now stays beside every mapped stage after it.
    const std::string rtlJson = state.Scratch() + "/rtl" + std::to_string(state.stepCount + 1) + ".json";
    Commands all{{"write_json", rtlJson}};
    all.insert(all.end(), commands.begin(), commands.end());
    if (!StepWithRenames(all, rtlJson, "netlist", error)) {
        Remove(rtlJson);
        return false;
    }
    state.rtlJson = rtlJson;
    return true;
}

void* TopView() {
    db::Arena* arena = db::Database::Get().Design();
    if (!arena)
        return nullptr;
    void* root = nullptr;
    for (uint32_t v = 0; v < arena->views.size(); ++v) {
        const db::View& view = arena->views[v];
        if (!view.flags.user)
            continue;
        void* handle = arena->H(db::kView, v);
        if (hier_object_find_att_by_name(handle, "top"))
            return handle;
        if (view.whereUsed.empty())
            root = handle;
    }
    return root;
}

} // namespace zorovure::flow
