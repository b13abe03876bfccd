/*
 * Keeps one list of installers, made on first use, so that installers can be added during static
 * initialization.
 */
#include "app/toolframe/DalToolInstallers.h"

#include "app/gui_util/TInstallerList.h"

namespace {
TInstallerList<TDalManager>& Installers() {
    static TInstallerList<TDalManager> installers;
    return installers;
}
} // namespace

void AddDalToolInstaller(TDalToolInstaller installer) {
    Installers().Add(installer);
}

void InstallDalTools(TDalManager& manager) {
    Installers().Run(manager);
}
