/*
 * Answers questions about the machine through an object that can be replaced. Current gives the
 * installed environment or, while there is none, a default one built on first use. Install swaps
 * the pointer and returns the old one so that the caller can put it back; an installed object must
 * outlive its time as the current one.
 */
#include "schematic/symlib/SymbolLibraryEnvironment.h"

#include "app/gui_util/PathUtil.h"
#include "app/registry/registry.h"

#include <QFile>
#include <QStandardPaths>
#include <unistd.h>

namespace {

// Returns a reference to the pointer itself, so Install can assign through it.
const SymbolLibraryEnvironment*& Installed() {
    static const SymbolLibraryEnvironment* installed = nullptr;
    return installed;
}

} // namespace

QString SymbolLibraryEnvironment::InstallRoot() const {
    return GetQuasmirRootVariable();
}

bool SymbolLibraryEnvironment::FileExists(const QString& path) const {
    return ::FileExists(path);
}

bool SymbolLibraryEnvironment::IsDirectoryWritable(const QString& folder) const {
    const QString path = folder.isEmpty() ? QStringLiteral(".") : folder;
    // Making a file in a folder takes both write and search permission. A folder that does not
    // exist also answers false.
    return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

QString SymbolLibraryEnvironment::CacheFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

const SymbolLibraryEnvironment& SymbolLibraryEnvironment::Current() {
    static const SymbolLibraryEnvironment machine;
    return Installed() != nullptr ? *Installed() : machine;
}

const SymbolLibraryEnvironment*
SymbolLibraryEnvironment::Install(const SymbolLibraryEnvironment* environment) {
    const SymbolLibraryEnvironment* previous = Installed();
    Installed() = environment;
    return previous;
}
