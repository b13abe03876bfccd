#include "options/DeviceFileSwitches.h"

#include "app/registry/registry.h"
#include "options/TDeviceCatalogue.h"

#include <QCoreApplication>

namespace {

bool HasSwitch(const QStringList& arguments, const char* name) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString word = arguments[i].section(QLatin1Char('='), 0, 0);
        if (word.startsWith(QLatin1Char('-')) &&
            word.mid(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The stored install root, else the one the program's place gives.
QString CommandLineRoot() {
    const QString stored = GetQuasmirRootVariable();
    return stored.isEmpty() ? DetectInstallRootFrom(QCoreApplication::applicationFilePath()) : stored;
}

} // namespace

std::optional<int> RunDeviceFileSwitches(const QStringList& arguments) {
    const bool dump = HasSwitch(arguments, "dumpdevicefile");
    if (!dump && !HasSwitch(arguments, "convertdevicefile"))
        return std::nullopt;
    TDeviceCatalogue catalogue(CommandLineRoot);
    if (dump)
        catalogue.ExportCatalogue();
    else
        catalogue.ConvertDeviceFileInPlace();
    return 0;
}
