#include "engine/core/command_installer.h"

#include <vector>

namespace zorovure {

namespace {

// Filled by static initialisers of the library's files, so built on first use.
std::vector<CommandInstaller>& Installers() {
    static auto* installers = new std::vector<CommandInstaller>;
    return *installers;
}

} // namespace

void RegisterCommandInstaller(CommandInstaller installer) {
    if (installer)
        Installers().push_back(installer);
}

void RunCommandInstallers(Tcl_Interp* interp) {
    for (CommandInstaller installer : Installers())
        installer(interp);
}

} // namespace zorovure
