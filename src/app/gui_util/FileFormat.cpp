/*
 * Translates between file format codes, their names and file extensions, ignoring letter case.
 * GetFileFormatCode reads its text as a format name or as a path, ResolveFileFormat turns to the
 * path when the code is undetermined, and GetFileFormatName goes from code to name. An unknown
 * extension gives kFormatUndetermined, a file name without a dot kFormatNone.
 */
#include "app/gui_util/FileFormat.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>

namespace {

// The index is the format code, so the order must follow the kFormat constants: a moved entry
// changes both the name lookup and its reverse.
const QStringList kFormatNames = {QString(),
                                  QStringLiteral("Undetermined"),
                                  QStringLiteral("VHDL"),
                                  QStringLiteral("Verilog"),
                                  QStringLiteral("XNF"),
                                  QStringLiteral("EDIF"),
                                  QStringLiteral("SDF"),
                                  QStringLiteral("NCF"),
                                  QStringLiteral("PREF"),
                                  QStringLiteral("XDB"),
                                  QStringLiteral("DLY"),
                                  QStringLiteral("CTR"),
                                  QStringLiteral("TCL")};

bool IsOneOf(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int FormatOfExtension(const QString& ext) {
    if (IsOneOf(ext, {"xnf", "x"}))
        return kFormatXnf;
    // A prefix test: "edif", "edf" and "edn" all count, as does anything else starting with "ed".
    if (ext.startsWith(QLatin1String("ed"), Qt::CaseInsensitive))
        return kFormatEdif;
    if (ext.startsWith(QLatin1String("ctr"), Qt::CaseInsensitive))
        return kFormatCtr;
    if (IsOneOf(ext, {"vhd", "vhdl", "vho", "hdl"}))
        return kFormatVhdl;
    if (IsOneOf(ext, {"v", "vo", "veri", "ver", "vqo", "h"}))
        return kFormatVerilog;
    if (IsOneOf(ext, {"sdf", "sdo"}))
        return kFormatSdf;
    if (IsOneOf(ext, {"dly"}))
        return kFormatDly;
    if (IsOneOf(ext, {"ncf"}))
        return kFormatNcf;
    if (IsOneOf(ext, {"pref", "prf"}))
        return kFormatPref;
    if (IsOneOf(ext, {"xdb"}))
        return kFormatXdb;
    if (IsOneOf(ext, {"tcl"}))
        return kFormatTcl;
    return kFormatUndetermined;
}

} // namespace

int GetFileFormatCode(const QString& text, bool byName) {
    if (byName) {
        // Starts past "Undetermined", which like an unknown name falls through to the same result.
        for (int code = kFormatVhdl; code <= kFormatTcl; ++code)
            if (text.compare(kFormatNames[code], Qt::CaseInsensitive) == 0)
                return code;
        return kFormatUndetermined;
    }
    // Only the file name has an extension: "/a.b/top" has none.
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator =
        std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    // "top.v" passes "v" on; "top." passes an empty extension, which matches no word and gives
    // kFormatUndetermined.
    return dot < 0 || dot < separator ? kFormatNone : FormatOfExtension(text.mid(dot + 1));
}

int ResolveFileFormat(const QString& path, int code) {
    // kFormatNone is kept as it is; the result can still be undetermined when the extension is
    // unknown.
    return code == kFormatUndetermined ? GetFileFormatCode(path, false) : code;
}

QString GetFileFormatName(int code) {
    return code >= kFormatUndetermined && code <= kFormatTcl ? kFormatNames[code] : QString();
}
