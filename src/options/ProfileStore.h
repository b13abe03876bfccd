#pragma once

#include <QString>
#include <QStringList>

// The two stores of option texts: the user's settings (an empty file name) and
// private-profile INI files such as project files (any other file name).
namespace profilestore {

// Answers whether the text was stored.
bool WriteText(const QString& section, const QString& key, const QString& text, const QString& file);
// The stored text (cut to 2047 characters in an INI file), or defaultText when
// the entry is missing.
QString ReadText(const QString& section, const QString& key, const QString& defaultText, const QString& file);
// Number of writes that failed since the program started; a caller that must
// know whether a series of writes succeeded compares it before and after.
int WriteFailures();

// Notes an entry whose text the option could not read, for the load report.
void NoteUnreadable(const QString& section, const QString& key, const QString& text);
// The notes since the last call, each as "[section] key = text".
QStringList TakeUnreadable();
// The section names of an INI file in file order.
QStringList SectionNames(const QString& file);

} // namespace profilestore
