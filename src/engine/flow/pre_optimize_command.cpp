// The Tcl command pre_optimize: technology-independent clean-up of the RTL
// stage by Yosys passes, on one view (and what it instantiates) or the whole
// design.

#include "engine/core/command_installer.h"
#include "engine/flow/design_step.h"
#include "engine/flow/info_once.h"
#include "engine/flow/tcl_words.h"
#include "engine/flow/view_path.h"

namespace zorovure::flow {

namespace {

// The switches and the Yosys passes each one runs.
const std::vector<std::pair<std::string, Commands>>& Passes() {
    static const std::vector<std::pair<std::string, Commands>> passes{
        {"-common_logic", {{"opt", "-full"}}},
        {"-unused_logic", {{"opt_clean", "-purge"}}},
        {"-xor_comparator_optimize", {{"opt_expr", "-fine"}, {"opt_merge"}}},
        {"-extract", {{"wreduce"}, {"alumacc"}}},
    };
    return passes;
}

int PreOptimizeCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const DesignCommandScope scope;
    if (scope.Check(interp) != TCL_OK)
        return TCL_ERROR;
    CommandWords words;
    if (!ParseWords(interp, objc, objv, {},
                    {"-common_logic", "-unused_logic", "-boundary", "-xor_comparator_optimize", "-extract",
                     "-single_level"},
                    words))
        return TCL_ERROR;
    if (words.rest.size() > 1)
        return Fail(interp, "Error: pre_optimize: one design at most");
    // The passes run on the selected module (with -single_level) or on it and
    // everything below it; without a path on the whole design.
    if (!HasDesign())
        return Fail(interp, "Error: No design has been read");
    std::vector<std::string> selection;
    void* view = words.rest.empty() ? (words.Has("-single_level") ? TopView() : nullptr)
                                    : ViewOfPath(words.rest.front());
    if (view)
        for (void* below : ViewsBelow(view))
            selection.push_back(ModuleName(below));
    if ((!words.rest.empty() || view) && selection.empty())
        return Fail(interp, "Error: pre_optimize: " +
                                (words.rest.empty() ? std::string("the design") : words.rest.front()) +
                                " is not a view of the design");
    if (words.Has("-single_level"))
        selection.resize(std::min<size_t>(selection.size(), 1));
    if (words.Has("-boundary"))
        InfoOnce("Info: pre_optimize: -boundary has no effect: Yosys optimizes inside each module");
    Commands commands;
    for (const auto& [flag, passes] : Passes()) {
        if (!words.Has(flag))
            continue;
        for (auto pass : passes) {
            pass.insert(pass.end(), selection.begin(), selection.end());
            commands.push_back(std::move(pass));
        }
    }
    std::string error;
    if (!commands.empty() && !ChangeRtl(commands, error))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

void InstallPreOptimizeCommand(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "pre_optimize", PreOptimizeCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallPreOptimizeCommand);

} // namespace

} // namespace zorovure::flow
