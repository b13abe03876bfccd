/*
 * Takes path texts apart, joins them and compares them, for both "/" and "\" and for drive
 * prefixes such as "C:". Most of the functions work on the text alone and build on
 * FindLastSeparator, so its choice of separator decides where a path is split. Relative paths are
 * completed from the current directory, and the file system is asked only to find free names,
 * compare files or read their state.
 */
#include "app/gui_util/PathUtil.h"

#include "app/gui_util/StringLists.h"
#include "app/gui_util/ValueText.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsSeparator(QChar c, QChar sep) {
    return sep.isNull() ? (c == u'/' || c == u'\\') : c == sep;
}

// These two name directories, so the functions below count them as a directory part and not as a
// file name.
bool IsDotName(const QString& text) {
    return text == QLatin1String(".") || text == QLatin1String("..");
}

// "X:" at the front.
bool HasDrive(const QString& path) {
    return path.size() >= 2 && path[1] == u':';
}

struct NameParts {
    QString base;
    QString extension; // without the "."
    // Tells "top." from "top", which both have an empty extension; JoinName needs it to put the
    // dot back.
    bool hasDot = false;
};

NameParts SplitFileName(const QString& name) {
    // The last dot divides: "a.tar.gz" gives "a.tar" and "gz", and ".profile" an empty base with
    // extension "profile".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {name, QString(), false};
    return {name.left(dot), name.mid(dot + 1), true};
}

// Cuts a "_<number>" ending off base; answers the number or -1.
int TakeNumberSuffix(QString& base) {
    const qsizetype underscore = base.lastIndexOf(u'_');
    int number = 0;
    if (underscore < 0 || !TextToInt(base.mid(underscore + 1), number))
        return -1;
    base.truncate(underscore);
    return number;
}

QString JoinName(const QString& base, const NameParts& parts) {
    return parts.hasDot ? base + u'.' + parts.extension : base;
}

} // namespace

qsizetype FindLastSeparator(const QString& path, QChar sep) {
    if (!sep.isNull())
        return path.lastIndexOf(sep);
    // A "/" wins even over a later "\": in "a/b\c" the answer is 1.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash >= 0 ? slash : path.lastIndexOf(u'\\');
}

QString GetFileNamePart(const QString& path, QChar sep) {
    const qsizetype last = FindLastSeparator(path, sep);
    // Dot names are caught only when they stand alone; "dir/." still gives ".".
    if (last < 0)
        return IsDotName(path) ? QString() : path;
    return path.mid(last + 1);
}

QString GetFileName(const QString& path) {
    return GetFileNamePart(path, QChar());
}

QString GetDirectoryPart(const QString& path, QChar sep, bool keepSeparator) {
    QString text = path;
    // One trailing separator is dropped first, so "a/b/" and "a/b" both have the directory "a".
    // The search after that accepts either separator, whatever sep was passed.
    if (!text.isEmpty() && IsSeparator(text.back(), sep)) {
        text.chop(1);
        sep = QChar();
    }
    const qsizetype last = FindLastSeparator(text, sep);
    if (last < 0)
        return IsDotName(text) ? text : QString();
    return text.left(keepSeparator ? last + 1 : last);
}

QString GetFileExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString GetFileBaseName(const QString& path) {
    return SplitFileName(GetFileNamePart(path, QChar())).base;
}

QString ChangeExtension(const QString& path, const QString& extension) {
    if (path.isEmpty())
        return path;
    QString result = path;
    const qsizetype dot = result.lastIndexOf(u'.');
    // A dot before the last separator belongs to a directory: "a.b/c" with "txt" becomes
    // "a.b/c.txt".
    if (dot >= 0 && dot > FindLastSeparator(result, QChar()))
        result.truncate(dot);
    if (!extension.startsWith(u'.'))
        result += u'.';
    return result + extension;
}

QString ReplaceDirectory(const QString& path, const QString& directory) {
    if (path.isEmpty())
        return path;
    QString result = QString(directory).replace(u'\\', u'/');
    if (!result.endsWith(u'/'))
        result += u'/';
    // Converting first makes the split fall at the true last separator of a mixed path: "x/y\z.v"
    // gives "z.v".
    return result + GetFileName(QString(path).replace(u'\\', u'/'));
}

QString SplitParentAndName(const QString& path, QString& name) {
    const QChar sep = path.contains(u'/') ? u'/' : u'\\';
    // A bare drive, "C:" or "C:\", is a root: it is returned whole with an empty name.
    const bool drive = path.size() <= 3 && HasDrive(path) && (path.size() == 2 || path[2] == sep);
    if (drive) {
        name.clear();
        return path;
    }
    if (!path.contains(sep)) {
        name = path;
        return QStringLiteral("/");
    }
    QStringList parts = path.split(sep);
    // A trailing separator leaves an empty last part, which must go before the name is taken.
    // "/a/b/" splits into "", "a", "b", "", giving name "b" and parent "/a/"; the empty first part
    // keeps the leading separator.
    if (parts.size() > 1 && parts.back().isEmpty())
        parts.removeLast();
    name = parts.takeLast();
    return parts.join(sep) + sep;
}

bool HasPathSeparator(const QString& text) {
    return text.contains(u'/') || text.contains(u'\\');
}

bool IsAbsolutePath(const QString& path, QChar sep) {
    // Each call below passes a real separator, so this goes only one level deep.
    if (sep.isNull())
        return IsAbsolutePath(path, u'\\') || IsAbsolutePath(path, u'/');
    if (path.isEmpty())
        return false;
    return path[0] == sep || (path.size() >= 4 && path[1] == u':' && path[2] == sep);
}

QString MakeAbsolutePath(const QString& path, QChar sep) {
    QString text = path;
    // A closing quote is removed only after an opening one, and the result stays without quotes.
    if (text.startsWith(u'"')) {
        text.remove(0, 1);
        if (text.endsWith(u'"'))
            text.chop(1);
    }
    if (IsAbsolutePath(text, sep))
        return text;
    const QString current = QDir::currentPath();
    return current.isEmpty() ? text : CombinePath(current, text, sep);
}

QString CombinePath(const QString& directory, const QString& relative, QChar sep) {
    if (directory.isEmpty())
        return relative;
    if (relative.isEmpty())
        return directory;
    QString dir = directory;
    QString rel = relative;
    QString drive;
    // Drives are set aside so that the rest can be joined as plain text. The directory's drive
    // wins: "C:\a" with "D:b" gives "C:\a/b".
    if (HasDrive(dir)) {
        drive = dir.left(2);
        dir.remove(0, 2);
    }
    if (HasDrive(rel)) {
        if (drive.isEmpty())
            drive = rel.left(2);
        rel.remove(0, 2);
    }
    // A relative part that starts with a separator and still holds a colon, such as "/a:b", is
    // taken as complete and returned without the directory.
    if (rel.contains(u':') && !rel.isEmpty() && IsSeparator(rel[0], sep))
        return rel;
    if (rel.startsWith(QLatin1String("./")) || rel.startsWith(QLatin1String(".\\")))
        rel.remove(0, 2);
    if (dir.isEmpty())
        return rel;
    // For either of the usual separators the joint is "/", unless the directory already ends in
    // one of them; another separator is used as passed.
    const bool plain = sep.isNull() || sep == u'/' || sep == u'\\';
    if (plain && !dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    else if (!plain && !dir.endsWith(sep))
        dir += sep;
    return drive + dir + rel;
}

QString MakeAbsolutePathFromCwd(const QString& path) {
    // Two characters are needed because text[1] is read below; a shorter text only gets its
    // separator converted.
    if (path.size() < 2)
        return QString(path).replace(u'\\', u'/');
    QString text = path;
    // A second character ":" marks a drive path, which does not get the current directory in
    // front.
    if (text[0] != u'/' && text[0] != u'\\' && text[1] != u':') {
        if (text.startsWith(QLatin1String("./")) || text.startsWith(QLatin1String(".\\")))
            text.remove(0, 2);
        text = QDir::currentPath() + u'/' + text;
    }
    return ConvertPathSeparators(text, u'\\', u'/', false);
}

bool IsSamePath(const QString& a, const QString& b) {
    const auto canonical = [](const QString& path) {
        const QString absolute = MakeAbsolutePathFromCwd(path);
        const QString resolved = QFileInfo(absolute).canonicalFilePath();
        // The canonical path is empty for a file that does not exist; then the cleaned text is
        // compared, so "a/../b" and "b" still match. For existing files links are resolved, so a
        // link equals its target.
        return resolved.isEmpty() ? QDir::cleanPath(absolute) : resolved;
    };
    return canonical(a) == canonical(b);
}

QString ConvertPathSeparators(const QString& text, QChar from, QChar to, bool quote) {
    QStringList parts;
    SplitString(text, parts, from, false, false, false);
    QString result;
    JoinStringsByChar(parts, result, to);
    if (quote && result.contains(u' ') && !result.startsWith(u'"') && !result.endsWith(u'"'))
        result = u'"' + result + u'"';
    return result;
}

// With maximum 10, "/home/me/proj/top.v" loses "/", "home/" and "me/" until "proj/top.v" has 10
// characters, and the answer is ".../proj/top.v". The dots and the separator come on top of
// maximum.
QString ShortenPath(const QString& path, int maximum) {
    if (path.size() <= maximum)
        return path;
    QString rest = path;
    QChar dropped;
    while (rest.size() > maximum) {
        // While a "\" is left it is the cutting point, so in a mixed path all "/" parts before it
        // go in one step.
        qsizetype cut = rest.indexOf(u'\\');
        if (cut < 0)
            cut = rest.indexOf(u'/');
        if (cut < 0)
            break;
        dropped = rest[cut];
        rest.remove(0, cut + 1);
    }
    // No separator is left to cut at, so the front of the name is kept: "longname" with maximum 4
    // gives "long...".
    if (rest.size() > maximum)
        return rest.left(maximum) + QLatin1String("...");
    return QLatin1String("...") + dropped + rest;
}

bool MakeUniqueFileName(QString& path, int& counter) {
    const QString directory = GetDirectoryPart(path, QChar(), true);
    const NameParts parts = SplitFileName(GetFileName(path));
    QString base = parts.base;
    const int number = TakeNumberSuffix(base);
    // This replaces the caller's counter even when the path turns out to be free. For an existing
    // "dir/top_3.v" it becomes 4 and "dir/top_4.v" is tried next.
    if (number >= 0)
        counter = number + 1;
    QString candidate = path;
    while (QFileInfo::exists(candidate)) {
        candidate = directory + JoinName(base + u'_' + QString::number(counter), parts);
        // Raised after each name tried, so on return it holds the number after the one used and a
        // next call can go on from there. No file is created here.
        ++counter;
    }
    const bool changed = candidate != path;
    path = candidate;
    return changed;
}

void RemoveNumberSuffix(QString& path) {
    const NameParts parts = SplitFileName(GetFileName(path));
    // The extension is kept aside, so "out/top_3.v" becomes "top.v".
    QString base = parts.base;
    TakeNumberSuffix(base);
    path = JoinName(base, parts);
}

bool IsDirectory(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool FileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Whatever exists and is not a directory counts, a device too; a link to a missing file does
    // not.
    return info.exists() && !info.isDir();
}

bool GetFileModTime(QDateTime& time, const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // On false, time keeps the value the caller gave it.
    if (!info.exists())
        return false;
    time = info.lastModified();
    return true;
}
