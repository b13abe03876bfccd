/*
 * Turns a library name into the path of a ".sym" file, converting its source first when needed.
 * PrepareSymbolLibrary drives the work: FindSource picks the source and its type, FindSymbolFile
 * the matching ".sym", and then existence, folder permission and file times decide between reuse,
 * the cache and a conversion. Existence and folders are asked of SymbolLibraryEnvironment, while
 * file times are read from the disk directly. The EDIF converter is one shared slot that
 * SetEdifSymbolConverter fills.
 */
#include "schematic/symlib/SymbolLibraries.h"

#include "app/gui_util/PathUtil.h"
#include "engine/api/zorovure.h"
#include "schematic/symlib/SlibSymbolConversion.h"
#include "schematic/symlib/SymbolLibraryEnvironment.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

enum class LibraryType { None, Slib, Edif };

// Only the beginning counts, so "sli" and "slib" are both Slib, and "eds" and "edis" both Edif.
// The comparison is case-sensitive; FindSource passes lower case.
LibraryType TypeOfExtension(const QString& extension) {
    if (extension.startsWith(QLatin1String("sli")))
        return LibraryType::Slib;
    if (extension.startsWith(QLatin1String("ed")))
        return LibraryType::Edif;
    return LibraryType::None;
}

const SymbolLibraryEnvironment& Environment() {
    return SymbolLibraryEnvironment::Current();
}

bool Exists(const QString& path) {
    return !path.isEmpty() && Environment().FileExists(path);
}

EdifSymbolConverter& EdifConverter() {
    static EdifSymbolConverter converter;
    return converter;
}

void Print(const QString& text) {
    util_printf("%s", text.toUtf8().constData());
}

// A time that cannot be read gives nullopt, which IsOlder answers with false, so an unreadable
// file never counts as out of date.
std::optional<std::filesystem::file_time_type> ModificationTime(const QString& path) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(QFile::encodeName(path).toStdString(), error);
    if (error)
        return std::nullopt;
    return time;
}

// Both times can be read and the first file's is earlier.
bool IsOlder(const QString& path, const QString& than) {
    const auto time = ModificationTime(path);
    const auto other = ModificationTime(than);
    return time && other && *time < *other;
}

// Where the ".sym" of a source in a read-only folder is made: one folder per
// source, named after its canonical path.
QString CachedSymbolPath(const QString& source) {
    // The canonical path resolves links and "..", so different spellings of one source share a
    // cache folder while equal file names from different folders stay apart. It is empty for a
    // missing file, so the source must exist. The key is the first 16 hex digits of the hash.
    const QString canonical = QFileInfo(source).canonicalFilePath();
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    return Environment().CacheFolder() + QStringLiteral("/symlibs/") + key + u'/' + GetFileBaseName(source) +
           QStringLiteral(".sym");
}

// The source of the requested library and its type.
struct Source {
    QString path;
    LibraryType type = LibraryType::None;
};

Source FindSource(const QString& requested) {
    const QString extension = GetFileExtension(GetFileName(requested)).toLower();
    // Any name but an "sg" one is its own source. A requested ".sym" therefore comes back as a
    // source of type None, which is never converted.
    if (!extension.startsWith(QLatin1String("sg")))
        return {ResolveSymbolLibrary(requested), TypeOfExtension(extension)};
    static const std::array<QString, 4> kSourceExtensions = {QStringLiteral("sli"), QStringLiteral("slib"),
                                                             QStringLiteral("eds"), QStringLiteral("edis")};
    // For a bare name the order is the priority: when both cells.sli and cells.eds are found,
    // cells.sg means cells.sli.
    for (const QString& sourceExtension : kSourceExtensions) {
        const QString found = ResolveSymbolLibrary(ChangeExtension(requested, sourceExtension));
        if (!found.isEmpty())
            return {found, TypeOfExtension(sourceExtension)};
    }
    return {requested, LibraryType::None};
}

// The ".sym" that belongs to the source. A source the user keeps in the
// working folder gets its own ".sym" there, so converting it never replaces
// the library of the install root.
QString FindSymbolFile(const QString& requested, const QString& source) {
    const QString sym = ResolveSymbolLibrary(ChangeExtension(requested, QStringLiteral("sym")));
    // For example cells.slib is found as "./cells.slib" but cells.sym only in the install root:
    // the answer is then "./cells.sym", which does not exist yet and so gets converted.
    const bool sourceInWorkingFolder = source.startsWith(QLatin1String("./")) && !HasPathSeparator(requested);
    if (!source.isEmpty() &&
        (sym.isEmpty() || (sourceInWorkingFolder && !sym.startsWith(QLatin1String("./")))))
        return ChangeExtension(source, QStringLiteral("sym"));
    return sym;
}

bool ConvertEdif(const QString& source, const QString& sym) {
    // Calling an empty std::function would throw, hence the test. The converter returns nothing,
    // so the presence of the output file decides about success.
    if (EdifConverter())
        EdifConverter()({QStringLiteral("edifconv"), QStringLiteral("-outfile"), sym,
                         QStringLiteral("-nologfile"), source});
    return Exists(sym);
}

bool Converted(bool success, const QString& source) {
    if (success)
        Print(QStringLiteral("Info: Symbol library %1 successfully converted.\n").arg(source));
    else
        Print(QStringLiteral("Error: Error converting symbol library %1, please contact tech support\n")
                  .arg(source));
    return success;
}

} // namespace

QString LocateSymbolLibrary(const QString& name) {
    if (name.isEmpty() || HasPathSeparator(name))
        return name;
    const QString root = Environment().InstallRoot();
    if (root.isEmpty())
        return QString();
    QString folder = root;
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return ReplaceDirectory(name, folder + QStringLiteral("data/symlibs"));
}

QString ResolveSymbolLibrary(const QString& name) {
    if (name.isEmpty() || HasPathSeparator(name))
        return name;
    // The working folder comes before the install root. FindSymbolFile relies on the "./" prefix
    // to tell where a file was found.
    const QString local = QStringLiteral("./") + name;
    if (Exists(local))
        return local;
    const QString located = LocateSymbolLibrary(name);
    return Exists(located) ? located : QString();
}

bool PrepareSymbolLibrary(QString& lib) {
    // No library asked for is nothing to prepare and counts as success.
    if (lib.isEmpty())
        return true;
    // lib is overwritten below, so the name asked for is kept for the warnings.
    const QString requested = lib;
    const Source source = FindSource(requested);
    lib = FindSymbolFile(requested, source.path);
    const bool sourceExists = Exists(source.path);
    const bool symExists = Exists(lib);

    // A ".sym" the user may not replace is converted into the cache; a cached
    // one that is up to date is taken first.
    QString target = lib;
    if (sourceExists && !Environment().IsDirectoryWritable(GetDirectoryPart(lib))) {
        const QString cached = CachedSymbolPath(source.path);
        // Equal times count as up to date, since IsOlder wants a strictly earlier one. The cached
        // file is taken even when a ".sym" exists in the read-only folder.
        if (Exists(cached) && !IsOlder(cached, source.path)) {
            lib = cached;
            return true;
        }
        target = cached;
    }

    // This compares the library's own ".sym" and not the cached one, so a current ".sym" in a
    // read-only folder is used as it is even when the cached copy is stale.
    const bool older = sourceExists && symExists && IsOlder(lib, source.path);
    if (older)
        Print(QStringLiteral(
                  "Info: Symbol library \"%1\" is older then source symbol library \"%2\", conversion is "
                  "necessary.\n")
                  .arg(lib, source.path));
    const bool needed = (!symExists && sourceExists) || older;
    if (needed && source.type != LibraryType::None) {
        Print(QStringLiteral("Info: Attempting to convert symbol library %1, to %2.\n")
                  .arg(source.path, target));
        // The settings are looked for beside the library itself, even when the result goes to the
        // cache.
        const QString configFolder =
            GetDirectoryPart(lib).isEmpty() ? QStringLiteral(".") : GetDirectoryPart(lib);
        const bool success =
            source.type == LibraryType::Edif
                ? ConvertEdif(source.path, target)
                : ConvertSlibSymbolLibrary(source.path, target, configFolder) && Exists(target);
        // lib names the target after a failure too, so the caller must look at the answer before
        // using the file.
        lib = target;
        return Converted(success, source.path);
    }
    // From here on no conversion was possible. The remaining cases only warn and still answer
    // true, so true alone does not prove that lib exists.
    if (symExists)
        return true;
    if (!sourceExists)
        Print(QStringLiteral("Warning: Symbol library %1 does not exist\n").arg(requested));
    else
        Print(QStringLiteral("Warning: Unrecognized symbol library type: %1\n").arg(requested));
    return true;
}

void SetEdifSymbolConverter(EdifSymbolConverter converter) {
    EdifConverter() = std::move(converter);
}
