#pragma once

#include <QString>

struct Tcl_Interp;

// The engine commands that save and restore a project's companion script:
// "save_project_script [-no_design ]<script>" and "restore_project_script
// [-no_design ]<script>", the script being the project path with the
// extension ".scr", as one Tcl word whatever it holds. "-no_design" goes with
// it when the Tcl global dont_save_design (dont_restore_design) is exactly
// "TRUE".
QString BuildSaveProjectScriptCommand(Tcl_Interp* interp, const QString& projectPath);
QString BuildRestoreProjectScriptCommand(Tcl_Interp* interp, const QString& projectPath);
