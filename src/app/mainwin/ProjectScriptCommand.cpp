/*
 * Builds the two script commands as text for a caller to run; both share one builder and differ in
 * command name and in the Tcl global consulted.
 */
#include "app/mainwin/ProjectScriptCommand.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TclValueText.h"

#include <tcl.h>

namespace {

// The match is exact, so "true" or "1" counts as unset, as does a null interpreter.
bool IsSet(Tcl_Interp* interp, const char* variable) {
    const char* value = interp ? Tcl_GetVar(interp, variable, TCL_GLOBAL_ONLY) : nullptr;
    return value != nullptr && QLatin1String(value) == QLatin1String("TRUE");
}

QString ScriptCommand(const char* command, bool noDesign, const QString& projectPath) {
    // With the flag set, /w/top.prj gives: save_project_script -no_design /w/top.scr
    return QLatin1String(command) + (noDesign ? QStringLiteral(" -no_design ") : QStringLiteral(" ")) +
           TclValueText(ChangeExtension(projectPath, QStringLiteral("scr")));
}

} // namespace

QString BuildSaveProjectScriptCommand(Tcl_Interp* interp, const QString& projectPath) {
    return ScriptCommand("save_project_script", IsSet(interp, "dont_save_design"), projectPath);
}

QString BuildRestoreProjectScriptCommand(Tcl_Interp* interp, const QString& projectPath) {
    return ScriptCommand("restore_project_script", IsSet(interp, "dont_restore_design"), projectPath);
}
