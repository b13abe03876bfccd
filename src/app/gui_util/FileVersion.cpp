/*
 * Looks up version texts in a module's exported functions, the running executable's table and the
 * engine. A request for "FileVersion" first goes to GetDllVersion, which loads the module. If that
 * gives nothing, or for another key, the executable is matched next, then a module already in the
 * process. A module lookup that fails ends in an empty text.
 */
#include "app/gui_util/FileVersion.h"

#include "app/gui_util/ExecutableVersion.h"
#include "app/gui_util/PathUtil.h"
#include "engine/api/zorovure.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace {

using DllGetVersionFunction = int (*)(TDllVersionInfo*);
using VersionFieldFunction = const char* (*)(const char*);

// /proc/self/exe links to the program file, so its canonical path is what counts. A text with a
// separator must equal that path exactly; only a bare name is compared with the file name.
bool IsRunningExecutable(const QString& module) {
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (module == executable)
        return true;
    return !HasPathSeparator(module) && module == GetFileName(executable);
}

// A handle of an already loaded module, by path, file name or plain name
// ("zorovure_d" finds libzorovure_d.so); nullptr when it is not loaded.
void* FindLoadedModule(const QString& module) {
    QStringList names{module};
    if (!HasPathSeparator(module) && !module.contains(QLatin1String(".so")))
        names << QStringLiteral("lib%1.so").arg(module);
    for (const QString& name : names) {
        // RTLD_NOLOAD loads nothing, but a handle it finds holds one more reference, which the
        // caller gives back with dlclose.
        if (void* handle = dlopen(name.toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD))
            return handle;
    }
    return nullptr;
}

} // namespace

QString GetDllVersion(const QString& module, TDllVersionInfo& version) {
    void* handle = dlopen(module.toUtf8().constData(), RTLD_NOW);
    if (!handle)
        return QString();
    const auto entry = reinterpret_cast<DllGetVersionFunction>(dlsym(handle, "DllGetVersion"));
    // Clears numbers left from an earlier use and sets size again before the entry sees the
    // structure.
    version = TDllVersionInfo();
    if (!entry || entry(&version) != 0)
        return QString();
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.build);
}

QString GetFileVersionString(const QString& module, const QString& key) {
    if (key == QLatin1String("FileVersion")) {
        TDllVersionInfo info;
        const QString version = module.isEmpty() ? QString() : GetDllVersion(module, info);
        if (!version.isEmpty())
            return version;
    }
    if (module.isEmpty())
        return QString();
    if (IsRunningExecutable(module))
        return GetExecutableVersionField(key);
    void* handle = FindLoadedModule(module);
    if (!handle)
        return QString();
    const auto field = reinterpret_cast<VersionFieldFunction>(dlsym(handle, "vorta_get_version_field"));
    dlclose(handle);
    const char* text = field ? field(key.toUtf8().constData()) : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

QString GetEngineVersionText(int which) {
    // One byte more than the length, for the closing zero at which fromUtf8 stops.
    QByteArray text(GetVersionLength(which) + 1, '\0');
    version(which, text.data());
    return QString::fromUtf8(text.constData());
}
