// Life of the engine in the front end's interpreter.

#include "engine/api/zorovure.h"
#include "engine/core/command_installer.h"
#include "engine/core/engine_interp.h"
#include "engine/core/exception_guard.h"
#include "engine/core/history_file.h"
#include "engine/core/log_file.h"
#include "engine/tclbind/global_mirror.h"
#include "engine/tclbind/script_library.h"

namespace {

// The Tcl library (init.tcl) gives `unknown`, auto-loading and the like; the
// front end may have loaded it already.
void LoadTclLibrary(Tcl_Interp* interp) {
    Tcl_CmdInfo info;
    if (Tcl_GetCommandInfo(interp, "tclInit", &info) || Tcl_GetCommandInfo(interp, "tcl_findLibrary", &info))
        return;
    if (Tcl_Init(interp) != TCL_OK)
        util_printf("Warning: Tcl library not found: %s\n", Tcl_GetStringResult(interp));
    Tcl_ResetResult(interp);
}

} // namespace

extern "C" {

int Tcl_AppInit(Tcl_Interp* interp) {
    if (!interp)
        return TCL_ERROR;
    return zorovure::GuardedEntry("Tcl_AppInit", TCL_ERROR, [&] {
        LoadTclLibrary(interp);
        zorovure::SetInterp(interp);
        zorovure::MirrorGlobals(interp);
        zorovure::RunCommandInstallers(interp);
        Tcl_ResetResult(interp);
        return TCL_OK;
    });
}

int SetupSemiAuto(Tcl_Interp* interp) {
    if (!interp)
        return TCL_ERROR;
    return zorovure::GuardedEntry("SetupSemiAuto", TCL_ERROR,
                                  [&] { return zorovure::SourceScriptLibrary(interp); });
}

int Cleanup(ClientData, Tcl_Interp*, int, const char**) {
    zorovure::CloseHistory();
    zorovure::CloseLog();
    return TCL_OK;
}

} // extern "C"
