#include "options/DeviceFileSwitches.h"

#include "app/registry/registry.h"
#include "options/TDeviceCatalogue.h"

#include <QCoreApplication>

namespace {

// The stored install root, else the one the program's place gives.
QString CommandLineRoot() {
    const QString stored = GetQuasmirRootVariable();
    return stored.isEmpty() ? DetectInstallRootFrom(QCoreApplication::applicationFilePath()) : stored;
}

} // namespace

int RunDeviceFileService(bool dump) {
    TDeviceCatalogue catalogue(CommandLineRoot);
    const bool written = dump ? catalogue.ExportCatalogue() : catalogue.ConvertDeviceFileInPlace();
    return written ? 0 : 1;
}
