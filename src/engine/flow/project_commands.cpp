// Commands of a project's companion script: save_project_script,
// restore_project_script and load_design_snapshot.

#include "engine/core/command_installer.h"
#include "engine/flow/design_snapshot.h"
#include "engine/flow/project_script.h"
#include "engine/flow/tcl_words.h"

#include <filesystem>

namespace zorovure::flow {

namespace {

// "?-no_design? <file>": the script path (a project file stands for its
// script) and whether the design goes with it.
bool ScriptWords(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], std::string& path, bool& withDesign) {
    CommandWords words;
    if (!ParseWords(interp, objc, objv, {}, {"-no_design"}, words))
        return false;
    if (words.rest.size() != 1 || words.rest.front().empty()) {
        Fail(interp, std::string("Error: usage: ") + Tcl_GetString(objv[0]) + " ?-no_design? <file>");
        return false;
    }
    path = ProjectScriptPath(words.rest.front());
    withDesign = !words.Has("-no_design");
    return true;
}

// Runs save or restore on the script the words name.
template <class Action>
int ScriptCommand(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], Action action) {
    const DesignCommandScope scope;
    std::string path, error;
    bool withDesign = true;
    if (scope.Check(interp) != TCL_OK || !ScriptWords(interp, objc, objv, path, withDesign))
        return TCL_ERROR;
    if (!action(path, withDesign, error))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int SaveProjectScriptCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return ScriptCommand(interp, objc, objv, SaveProjectScript);
}

int RestoreProjectScriptCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return ScriptCommand(interp, objc, objv,
                         [interp](const std::string& path, bool withDesign, std::string& error) {
                             return RestoreProjectScript(interp, path, withDesign, error);
                         });
}

// The folder of the script being sourced, when one is.
std::filesystem::path SourcedScriptFolder(Tcl_Interp* interp) {
    Tcl_Obj* saved = Tcl_GetObjResult(interp);
    Tcl_IncrRefCount(saved);
    std::filesystem::path folder;
    if (Tcl_EvalEx(interp, "info script", -1, TCL_EVAL_GLOBAL) == TCL_OK && *Tcl_GetStringResult(interp))
        folder = std::filesystem::absolute(Tcl_GetStringResult(interp)).parent_path();
    Tcl_SetObjResult(interp, saved);
    Tcl_DecrRefCount(saved);
    return folder;
}

// A relative folder is taken beside the script being sourced (so `source
// p.scr` finds its design from any working folder), else in the working one.
int LoadDesignSnapshotCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const DesignCommandScope scope;
    if (scope.Check(interp) != TCL_OK)
        return TCL_ERROR;
    if (objc != 2)
        return Fail(interp, "Error: usage: load_design_snapshot <folder>");
    std::filesystem::path folder = Tcl_GetString(objv[1]);
    if (folder.is_relative())
        folder = SourcedScriptFolder(interp) / folder;
    std::string error;
    if (!LoadDesignSnapshot(interp, folder.string(), error))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

void InstallProjectCommands(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "save_project_script", SaveProjectScriptCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "restore_project_script", RestoreProjectScriptCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "load_design_snapshot", LoadDesignSnapshotCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallProjectCommands);

} // namespace

} // namespace zorovure::flow
