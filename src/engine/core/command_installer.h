#pragma once

// Engine modules add their Tcl commands here instead of editing Tcl_AppInit:
// Tcl_AppInit runs every registered installer, in registration order, on the
// front end's interpreter.

#include <tcl.h>

namespace zorovure {

using CommandInstaller = void (*)(Tcl_Interp* interp);

void RegisterCommandInstaller(CommandInstaller installer);
void RunCommandInstallers(Tcl_Interp* interp);

} // namespace zorovure

// At namespace scope in a .cpp of the engine library:
//   static void InstallDesignCommands(Tcl_Interp* interp) { ... }
//   ZOROVURE_COMMAND_INSTALLER(InstallDesignCommands);
#define ZOROVURE_COMMAND_INSTALLER(function)                                                                 \
    [[maybe_unused]] static const bool zorovure_installer_registered_##function =                            \
        (::zorovure::RegisterCommandInstaller(function), true)
