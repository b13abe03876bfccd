/*
 * Reads and edits INI files without keeping anything between calls: each call loads the whole file
 * as lines, finds the section header and then looks for the key below it. A write replaces or
 * inserts one line and saves the full text again. Separately, the settings group name is taken
 * from the engine's version text.
 */
#include "options/PrivateProfileFile.h"


#include "engine/api/zorovure.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

constexpr int kValueLimit = 2047;

struct IniText {
    QStringList lines;
    bool crlf = false;
};

// A missing file yields no lines, so a read falls back to its default and a first write creates
// the file with just a header and an entry.
IniText ReadLines(const QString& file) {
    IniText ini;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return ini;
    const QString text = QString::fromUtf8(in.readAll());
    ini.crlf = text.contains(QLatin1String("\r\n"));
    ini.lines = text.split(QLatin1Char('\n'));
    // A text that ends with a line end splits into one extra empty piece. Writing adds a line end
    // after the last line, so without this step each write would add a blank line.
    if (!ini.lines.isEmpty() && ini.lines.last().isEmpty())
        ini.lines.removeLast();
    for (QString& line : ini.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return ini;
}

bool IsSectionLine(const QString& line, QString* name) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    if (name)
        *name = trimmed.mid(1, close - 1);
    return true;
}

// Only the first "=" splits the line, so "a=b=c" has the value "b=c". The key side is compared
// untrimmed: "Key =1" does not match "Key".
bool IsKeyLine(const QString& line, const QString& key, QString* value) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.left(equals).compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(equals + 1).trimmed();
    return true;
}

// Index of the section's header line, -1 when absent.
qsizetype FindSection(const QStringList& lines, const QString& section) {
    QString name;
    // When a section name occurs twice, the first header wins and the later one is not searched.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (IsSectionLine(lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// One past the section's last non-empty line.
qsizetype SectionEnd(const QStringList& lines, qsizetype header) {
    // Trailing blank lines stay outside the section. With the header at index 3, entries at 4 and
    // 5 and a blank line at 6, the result is 6, so a new key lands above the blank line that
    // separates the next section.
    qsizetype end = header + 1;
    for (qsizetype i = header + 1; i < lines.size() && !IsSectionLine(lines[i], nullptr); ++i)
        if (!lines[i].trimmed().isEmpty())
            end = i + 1;
    return end;
}

} // namespace

bool WritePrivateProfileText(const QString& section, const QString& key, const QString& text, const QString& file) {
    IniText ini = ReadLines(file);
    const QString entry = key + QLatin1Char('=') + text;
    const qsizetype header = FindSection(ini.lines, section);
    if (header < 0) {
        ini.lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else {
        const qsizetype end = SectionEnd(ini.lines, header);
        qsizetype i = header + 1;
        while (i < end && !IsKeyLine(ini.lines[i], key, nullptr))
            ++i;
        if (i < end)
            ini.lines[i] = entry;
        else
            ini.lines.insert(end, entry);
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit, which also
    // answers false when an earlier write failed.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // One CRLF anywhere in the file read makes every line end CRLF on writing.
    const QString eol = ini.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    out.write((ini.lines.join(eol) + eol).toUtf8());
    return out.commit();
}

QString GetPrivateProfileText(const QString& section, const QString& key, const QString& defaultText,
                              const QString& file) {
    const IniText ini = ReadLines(file);
    const qsizetype header = FindSection(ini.lines, section);
    if (header < 0)
        return defaultText.left(kValueLimit);
    QString value;
    // The first matching key wins, and the search stops at the next header. Stored value and
    // default are cut to the same limit.
    for (qsizetype i = header + 1; i < ini.lines.size() && !IsSectionLine(ini.lines[i], nullptr); ++i)
        if (IsKeyLine(ini.lines[i], key, &value))
            return value.left(kValueLimit);
    return defaultText.left(kValueLimit);
}

QStringList GetPrivateProfileSectionNames(const QString& file) {
    QStringList names;
    QString name;
    for (const QString& line : ReadLines(file).lines)
        if (IsSectionLine(line, &name))
            names.append(name);
    return names;
}

QString SettingsTopGroup() {
    // The engine gives the buffer size first and then fills it; reading through constData stops at
    // the first NUL, so unused bytes at the end do not reach the name.
    QByteArray text(GetVersionLength(0), '\0');
    version(0, text.data());
    return QString::fromUtf8(text.constData());
}
