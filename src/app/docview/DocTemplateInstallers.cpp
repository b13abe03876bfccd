/*
 * Collects installer callbacks in one function-local static list, built on first use, and later
 * runs them on the given manager.
 */
#include "app/docview/DocTemplateInstallers.h"

#include "app/gui_util/TInstallerList.h"

namespace {
TInstallerList<TDocManager>& Installers() {
    static TInstallerList<TDocManager> installers;
    return installers;
}
} // namespace

void AddDocTemplateInstaller(TDocTemplateInstaller installer) {
    Installers().Add(installer);
}

void InstallDocTemplates(TDocManager& manager) {
    Installers().Run(manager);
}
