#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QIODevice;
class QTextStream;

// The catalogue's INI reader and writer. Section names, keys and values stay
// exactly as in the file (case and blanks) and match case-sensitively; this
// is not the private-profile layer of project files (TPrivateProfile).
using TIniKeyTable = QMap<QString, QString>;
using TIniSectionTable = QMap<QString, TIniKeyTable>;

// Reads a whole file into sections (merging into what they hold). Comments
// start at the first ';'; a line starting with '[' opens a section; other
// lines with '=' are key=value of the current section. Key lines before the
// first section are ignored. False with the error text when the file cannot
// be opened or read to its end (the sections read so far stay).
// A line the reader passes over (text without "=", a "[" without "]", whose
// entries up to the next section go with it) adds a warning line
// "<file>", line <n>: Warning: ... when warnings are wanted.
bool ReadIniFile(const QString& path, TIniSectionTable& sections, QString& error,
                 QStringList* warnings = nullptr);
// The same from an open device; path names it in the error text.
bool ReadIniFile(QIODevice& device, const QString& path, TIniSectionTable& sections, QString& error,
                 QStringList* warnings = nullptr);

// Writes sections as "[name]", key=value lines and an empty line each, with
// CR LF line ends; firstSection (matched without case) first, the others
// sorted without case when sort is set, keys then in number-aware order.
// False, after a message box, when writing fails; the old file is then kept.
bool WriteIniFile(const QString& path, const TIniSectionTable& sections, bool sort,
                  const QString& firstSection = QString());

// One section onto an open stream.
bool WriteIniSection(QTextStream& stream, const QString& name, const TIniKeyTable& keys, bool sort);
