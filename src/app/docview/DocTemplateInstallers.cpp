#include "app/docview/DocTemplateInstallers.h"

#include <vector>

namespace {
std::vector<TDocTemplateInstaller>& Installers() {
    static std::vector<TDocTemplateInstaller> installers;
    return installers;
}
} // namespace

void AddDocTemplateInstaller(TDocTemplateInstaller installer) {
    Installers().push_back(std::move(installer));
}

void InstallDocTemplates(TDocManager& manager) {
    for (const TDocTemplateInstaller& installer : Installers())
        installer(manager);
}
