#include "options/ProfileStore.h"

#include "options/PrivateProfileFile.h"

#include <QSettings>

namespace profilestore {

namespace {

int writeFailures = 0;
QStringList unreadable;

QString SettingsKey(const QString& section, const QString& key) {
    return SettingsTopGroup() + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

} // namespace

bool WriteText(const QString& section, const QString& key, const QString& text, const QString& file) {
    bool written = false;
    if (file.isEmpty()) {
        QSettings settings(QStringLiteral("Dravenor"), QStringLiteral("Halvaro"));
        settings.setValue(SettingsKey(section, key), text);
        settings.sync();
        written = settings.status() == QSettings::NoError;
    } else {
        written = WritePrivateProfileText(section, key, text, file);
    }
    if (!written)
        ++writeFailures;
    return written;
}

QString ReadText(const QString& section, const QString& key, const QString& defaultText, const QString& file) {
    if (!file.isEmpty())
        return GetPrivateProfileText(section, key, defaultText, file);
    QSettings settings(QStringLiteral("Dravenor"), QStringLiteral("Halvaro"));
    const QVariant value = settings.value(SettingsKey(section, key));
    return value.isValid() ? value.toString() : defaultText;
}

int WriteFailures() { return writeFailures; }

void NoteUnreadable(const QString& section, const QString& key, const QString& text) {
    unreadable.append(QLatin1Char('[') + section + QStringLiteral("] ") + key + QStringLiteral(" = ") + text);
}

QStringList TakeUnreadable() {
    QStringList notes;
    notes.swap(unreadable);
    return notes;
}

QStringList SectionNames(const QString& file) { return GetPrivateProfileSectionNames(file); }

} // namespace profilestore
