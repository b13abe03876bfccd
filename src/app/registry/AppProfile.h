#pragma once

#include <QString>
#include <QStringList>

// The application's profile: native settings of organisation "Dravenor",
// application "Halvaro", everything below one top group named by the
// engine's version text, one group per section. Values are stored as the
// texts given ("0x%08X", "%f", ...), so settings and project files share one
// code path (see ReadProfileText).

// Organisation and application of the profile (the start-up sets
// "Dravenor"); an empty version group means the engine's short version text.
void SetProfileKey(const QString& organisation, const QString& application = QStringLiteral("Halvaro"),
                   const QString& versionGroup = QString());
QString GetProfileGroup();
// TRUE when these settings (organisation, application, top group) are the
// profile's own.
bool IsProfileKey(const QString& organisation, const QString& application, const QString& group);

QString GetProfileString(const QString& section, const QString& entry,
                         const QString& defaultValue = QString());
// A null value removes the entry, a null entry the whole section.
bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
bool WriteProfileInt(const QString& section, const QString& entry, int value);
QStringList GetProfileEntries(const QString& section);
// Removes every value of this version's profile.
void ClearProfile();

// Keeps one settings object open while it lives, so a run of profile calls
// (saving every option group) reads the store once and writes it once at
// the end instead of after every entry. Batches nest.
class TProfileBatch {
public:
    TProfileBatch();
    ~TProfileBatch();
    TProfileBatch(const TProfileBatch&) = delete;
    TProfileBatch& operator=(const TProfileBatch&) = delete;
};

// One profile text in the private-profile file, or in the application's
// profile when file is empty; reads give at most 2047 characters and keep
// the default when the entry is missing.
QString ReadProfileText(const QString& section, const QString& key, const QString& defaultValue,
                        const QString& file);
bool WriteProfileText(const QString& section, const QString& key, const QString& value, const QString& file);
