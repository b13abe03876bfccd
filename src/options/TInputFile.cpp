/*
 * Holds one input file's path, library, source technology and format, and converts the record to
 * and from the semicolon-separated text that project files store. ToText and FromText have to
 * change together, as the parser relies on the final separator the writer adds. The file-kind
 * tests and the tip lines use the format resolved from the path and the stored code, while the
 * text form and equality use the stored code alone.
 */
#include "options/TInputFile.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TclValueText.h"
#include "options/OptionText.h"
#include "options/TDeviceOptions.h"

#include <QStringList>

TInputFile::TInputFile(const QString& path, const int& sourceTechnology, const QString& library)
    : m_path(path), m_library(library), m_sourceTechnology(sourceTechnology) {}

QString TInputFile::GetFileName() const {
    return GetFileNamePart(m_path);
}

void TInputFile::GetSourceTechnology(QString& out, bool byTitle) const {
    // Cleared first, so an index of -1 or a missing catalogue yields empty text.
    out.clear();
    TTechnologyCatalogue* catalogue = TTechnologyCatalogue::Current();
    if (catalogue && m_sourceTechnology != -1)
        out = byTitle ? catalogue->GetTechnologyTitleByIndex(m_sourceTechnology)
                      : catalogue->GetLibraryNameByIndex(m_sourceTechnology);
}

void TInputFile::GetInfoLines(QStringList& out) const {
    QString technology;
    GetSourceTechnology(technology, true);
    out = QStringList{QStringLiteral("File Name: ") + GetFileName(),
                      QStringLiteral("Full Path: ") + m_path,
                      QStringLiteral("-----"),
                      QStringLiteral("Library: ") + m_library,
                      QStringLiteral("Source Technology: ") +
                          (technology.isEmpty() ? QStringLiteral("None") : technology),
                      QStringLiteral("File Format: ") + GetFormatName()};
}

QString TInputFile::GetTclPath() const {
    return TclPathText(m_path);
}

bool TInputFile::IsDesignFile(bool includeXdb) const {
    const int format = GetResolvedFormat();
    return format == kFormatVhdl || format == kFormatVerilog || format == kFormatXnf ||
           format == kFormatEdif || (includeXdb && format == kFormatXdb);
}

bool TInputFile::IsTimingFile() const {
    const int format = GetResolvedFormat();
    return format == kFormatSdf || format == kFormatDly;
}

bool TInputFile::IsConstraintFile() const {
    return GetResolvedFormat() == kFormatCtr;
}

QString TInputFile::ToText() const {
    const QString sep = QStringLiteral(";");
    // The trailing separator gives a fifth, empty field, by which FromText recognises a whole
    // record.
    return m_path + sep + m_library + sep + QString::number(m_sourceTechnology) + sep +
           GetFileFormatName(m_format) + sep;
}

bool TInputFile::FromText(const QString& input) {
    if (input.isEmpty())
        return false;
    QString text = input;
    // At most one pair of each kind comes off, double quotes first; the length check keeps a lone
    // quote character from counting as both ends.
    for (const QChar quote : {QLatin1Char('"'), QLatin1Char('\'')})
        if (text.size() >= 2 && text.startsWith(quote) && text.endsWith(quote))
            text = text.mid(1, text.size() - 2);
    const bool barePath = !text.contains(QLatin1Char(';'));
    // The padding gives a path on its own five fields as well, so the steps below run for it and
    // set its library to "work".
    if (barePath)
        text += QLatin1String(";;;;");
    QStringList fields = text.split(QLatin1Char(';'));
    // A file name may hold ";" itself: the last three fields of a whole
    // record (each ended by ";") are library, technology and format, and all
    // before them is the path.
    constexpr qsizetype kRecordFields = 5;
    if (fields.size() > kRecordFields && fields.last().isEmpty()) {
        // For "/p/a;b.v;work;0;x;" the split gives six fields, so inPath is 1: the first two are
        // joined to "/p/a;b.v", one is removed and five remain.
        const qsizetype inPath = fields.size() - kRecordFields;
        fields[0] = fields.mid(0, inPath + 1).join(QLatin1Char(';'));
        fields.remove(1, inPath);
    }
    m_path = barePath ? MakeAbsolutePath(fields[0]) : fields[0];
    if (fields.size() < 2)
        return false;
    m_library = fields[1].isEmpty() ? QStringLiteral("work") : fields[1];
    // A record that ends early fails, yet what was parsed before stays: "a;b" returns false with
    // path "a" and library "b" already set.
    if (fields.size() < 3)
        return false;
    if (!optiontext::TextToIntHex(fields[2], m_sourceTechnology))
        m_sourceTechnology = -1;
    if (fields.size() < 4)
        return false;
    m_format = GetFileFormatCode(fields[3], true);
    return true;
}

bool TInputFile::operator==(const TInputFile& other) const {
    // Path and library ignore case. An undetermined format and an explicit one differ here even if
    // both resolve alike.
    return m_path.compare(other.m_path, Qt::CaseInsensitive) == 0 &&
           m_library.compare(other.m_library, Qt::CaseInsensitive) == 0 &&
           m_sourceTechnology == other.m_sourceTechnology && m_format == other.m_format;
}

QString InputFileToText(const TInputFile& record) {
    return record.ToText();
}

QString InputFileToString(const TInputFile& record) {
    return record.ToText();
}

QString& AssignInputFileText(QString& text, const TInputFile& record) {
    return text = record.ToText();
}

bool TextToInputFile(const QString& text, TInputFile& record) {
    // On false the record may already be partly overwritten.
    return record.FromText(text);
}
