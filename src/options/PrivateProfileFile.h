#pragma once

#include <QString>
#include <QStringList>

// Private-profile access to one INI file: sections and keys match without
// case, keys are not trimmed, a key is updated in place, a new section goes at
// the end and a new key at the end of its section, all other lines are kept
// and the file's line ends (CRLF or LF) are kept too.
bool WritePrivateProfileText(const QString& section, const QString& key, const QString& text, const QString& file);
QString GetPrivateProfileText(const QString& section, const QString& key, const QString& defaultText,
                              const QString& file);

QStringList GetPrivateProfileSectionNames(const QString& file);

// The settings group below "Dravenor/Halvaro" that holds this engine version's settings.
QString SettingsTopGroup();
