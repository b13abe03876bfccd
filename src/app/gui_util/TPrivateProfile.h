#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

// Private-profile INI files (project files, language files): sections and
// keys match without case; keys and values are taken as they stand (a key
// "To Paths " keeps its blank); a written key is updated in place, a new key
// goes to the end of its section and a new section to the end of the file;
// all other lines (comments, blank lines) are kept. CR LF and LF both read,
// CR LF written. Reads give at most size - 1 characters of a value.
class TPrivateProfile {
public:
    static constexpr int kDefaultSize = 2048;

    // The value, or defaultValue when the file, section or key is missing.
    static QString GetPrivateProfileString(const QString& section, const QString& key,
                                           const QString& defaultValue, const QString& file,
                                           int size = kDefaultSize);
    static int GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue,
                                    const QString& file);
    // Sets one value; a null value removes the key, a null key the whole
    // section. The file is replaced only when the new text is written whole;
    // false (the old file kept) on any failure.
    static bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                                          const QString& file);
    static QStringList GetSectionNames(const QString& file);
    static QStringList GetSectionKeys(const QString& section, const QString& file);

    // The same on text held in memory, for callers that edit many values.
    explicit TPrivateProfile(const QString& text = QString());
    bool Load(const QString& file);
    bool Save(const QString& file) const;
    QString Text() const;
    bool Lookup(const QString& section, const QString& key, QString& value) const;
    void SetValue(const QString& section, const QString& key, const QString& value);
    void RemoveKey(const QString& section, const QString& key);
    void RemoveSection(const QString& section);
    QStringList SectionNames() const;
    QStringList Keys(const QString& section) const;
    // The section's "key=value" lines in file order, comments left out.
    QStringList SectionLines(const QString& section) const;
    // The section's entries become the lines, where its first entry stood;
    // its comments stay. A new section goes at the end.
    void SetSectionLines(const QString& section, const QStringList& lines);

private:
    // Where each section and key stands, so a look-up costs no walk over the
    // file (a project may hold tens of thousands of entries). Names are
    // case-folded; the first of equal names counts. Made at the first
    // look-up, dropped when lines move.
    struct Index {
        QHash<QString, qsizetype> sections;
        QHash<qsizetype, QHash<QString, qsizetype>> keys; // by header line
        QHash<qsizetype, qsizetype> ends;                 // by header line
    };
    const Index& GetIndex() const;
    void LinesMoved() { m_index.reset(); }

    // Index of the header line of section, or -1.
    qsizetype FindSection(const QString& section) const;
    // Index one past the last line of the section starting at header.
    qsizetype SectionEnd(qsizetype header) const;
    qsizetype FindKey(qsizetype header, const QString& key) const;

    QStringList m_lines;
    mutable std::shared_ptr<Index> m_index;
};
