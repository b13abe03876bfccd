#include "app/toolframe/DalToolInstallers.h"

#include <vector>

namespace {
std::vector<TDalToolInstaller>& Installers() {
    static std::vector<TDalToolInstaller> installers;
    return installers;
}
} // namespace

void AddDalToolInstaller(TDalToolInstaller installer) {
    Installers().push_back(std::move(installer));
}

void InstallDalTools(TDalManager& manager) {
    for (const TDalToolInstaller& installer : Installers())
        installer(manager);
}
