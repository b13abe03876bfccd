/*
 * Reads INI text into nested maps and writes such maps back. Reading goes line by line: each line
 * loses its end and comment, then either selects the current section or adds a key to it. Writing
 * puts the sections in order, builds the whole text in memory and hands it to ReplaceFileContents,
 * so the target is not touched while the text is still being made.
 */
#include "app/gui_util/IniFile.h"

#include "app/gui_util/ReplaceFile.h"
#include "app/gui_util/StringLists.h"
#include "app/gui_util/TMessageReporter.h"

#include <QFile>
#include <QTextStream>

namespace {

// A line without its line end and comment; CR LF and LF both end a line.
QString StripLine(QByteArray line) {
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    // The first ";" cuts the line wherever it stands, also inside a value: "a=b;c" leaves "a=b".
    const qsizetype comment = line.indexOf(';');
    if (comment >= 0)
        line.truncate(comment);
    return QString::fromUtf8(line);
}

// Takes what lies between the leading "[" and the first "]", so "[top] x" gives "top" and "[]" the
// empty name. The caller has checked that the line starts with "[".
QString SectionName(const QString& line) {
    const qsizetype close = line.indexOf(u']');
    return close < 0 ? QString() : line.mid(1, close - 1);
}

} // namespace

bool ReadIniFile(const QString& path, TIniSectionTable& sections, QString& error, QStringList* warnings) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Error: Could not open file \"%1\".").arg(path);
        return false;
    }
    return ReadIniFile(file, path, sections, error, warnings);
}

bool ReadIniFile(QIODevice& device, const QString& path, TIniSectionTable& sections, QString& error,
                 QStringList* warnings) {
    const auto warn = [&](int number, const char* text) {
        if (warnings)
            warnings->append(QStringLiteral("\"%1\", line %2: Warning: %3")
                                 .arg(path)
                                 .arg(number)
                                 .arg(QLatin1String(text)));
    };
    // Points into the sections map at the section being filled; null before the first header and
    // after an unclosed one. It is set anew at each header, and no other section is added while it
    // is in use.
    TIniKeyTable* current = nullptr;
    int number = 0;
    while (!device.atEnd()) {
        const QByteArray raw = device.readLine();
        ++number;
        // Even a blank line brings its line end, so an empty result before the end means that
        // reading failed.
        if (raw.isEmpty()) {
            error = QStringLiteral("Error: Problems reading file: \"%1\"\n").arg(path);
            return false;
        }
        const QString line = StripLine(raw);
        if (line.trimmed().isEmpty())
            continue;
        // Only a "[" in the first column opens a section; after a blank, the line is treated as a
        // key line.
        if (line.startsWith(u'[')) {
            const bool closed = line.contains(u']');
            if (!closed)
                warn(number, "Section header without \"]\"; it and its entries are ignored.");
            // A section name met again selects the same table, so its keys are merged.
            current = closed ? &sections[SectionName(line)] : nullptr;
            continue;
        }
        // The first "=" divides the line: "a=b=c" is key "a" with value "b=c". A repeated key
        // takes the later value, and a key line without a current section is dropped without a
        // warning.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            warn(number, "Line without \"=\" ignored.");
        else if (current)
            current->insert(line.left(equals), line.mid(equals + 1));
    }
    return true;
}

bool WriteIniSection(QTextStream& stream, const QString& name, const TIniKeyTable& keys, bool sort) {
    QStringList order = keys.keys();
    if (sort)
        SortStringArray(order, true, false);
    stream << '[' << name << "]\r\n";
    for (const QString& key : order)
        stream << key << '=' << keys.value(key) << "\r\n";
    stream << "\r\n";
    return stream.status() == QTextStream::Ok;
}

namespace {

// The table's name for the section to write first: the exact name, else one
// equal without case; empty when there is none.
QString FirstSectionKey(const TIniSectionTable& sections, const QString& firstSection) {
    // An exact match goes before one that differs in case, as the map can hold both "Top" and
    // "TOP".
    if (firstSection.isEmpty() || sections.contains(firstSection))
        return firstSection;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (it.key().compare(firstSection, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

} // namespace

bool WriteIniFile(const QString& path, const TIniSectionTable& sections, bool sort,
                  const QString& firstSection) {
    const QString first = FirstSectionKey(sections, firstSection);
    QStringList names = sections.keys();
    // Taken out before sorting and put back in front afterwards, so the first section keeps its
    // place and is written once. Without sort, the others stay in the map's own key order.
    names.removeOne(first);
    if (sort)
        SortStringArray(names, false, false);
    if (sections.contains(first))
        names.prepend(first);

    QString text;
    QTextStream stream(&text);
    for (const QString& name : names)
        WriteIniSection(stream, name, sections.value(name), sort);
    stream.flush();
    QString error;
    const bool ok = ReplaceFileContents(path, text.toUtf8(), error);
    if (!ok)
        TMessageReporter::Error(QStringLiteral("Error: Problems writing file: \"%1\"\n").arg(path));
    return ok;
}
