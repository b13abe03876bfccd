#pragma once

#include <QString>
#include <QStringList>

// The two stores of option texts: the user's settings (an empty file name) and
// private-profile INI files such as project files (any other file name).
namespace profilestore {

// Answers whether the text was stored.
bool WriteText(const QString& section, const QString& key, const QString& text, const QString& file);
// The stored text (cut to 2047 characters), or defaultText when the entry is missing.
QString ReadText(const QString& section, const QString& key, const QString& defaultText, const QString& file);
// Number of writes that failed since the program started; a caller that must
// know whether a series of writes succeeded compares it before and after.
int WriteFailures();

// The number of entries a section holds.
int KeyCount(const QString& section, const QString& file);

// Notes for the load report, each a sentence about one entry: a text the
// option could not read (it keeps its value), a count larger than the
// section can hold, an element that is missing or holds no element.
void NoteUnreadable(const QString& section, const QString& key, const QString& text);
void NoteCountBounded(const QString& section, const QString& key, const QString& text, int bound);
void NoteElementSkipped(const QString& section, const QString& key, const QString& text);
// The notes since the last call.
QStringList TakeNotes();
// The section names of an INI file in file order.
QStringList SectionNames(const QString& file);

} // namespace profilestore

// While it lives, reads and writes of one INI file go to a copy held in
// memory, read once; Commit puts the whole text in place at once. One batch
// at a time.
class TProfileFileBatch {
public:
    explicit TProfileFileBatch(const QString& file);
    ~TProfileFileBatch();
    TProfileFileBatch(const TProfileFileBatch&) = delete;
    TProfileFileBatch& operator=(const TProfileFileBatch&) = delete;

    // False when an existing file could not be read.
    bool IsLoaded() const { return m_loaded; }
    // Writes the text to a new file beside the old one and renames it over
    // the old one, so a failure leaves the old file whole. The reason of a
    // failure is in Error().
    bool Commit();
    const QString& Error() const { return m_error; }

private:
    bool m_loaded = false;
    QString m_error;
};
