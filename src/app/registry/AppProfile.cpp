#include "app/registry/AppProfile.h"

#include "app/gui_util/TPrivateProfile.h"
#include "app/gui_util/ValueText.h"
#include "engine/api/zorovure.h"

#include <QSettings>
#include <string>

namespace {

struct ProfileKey {
    QString organisation = QStringLiteral("Dravenor");
    QString application = QStringLiteral("Halvaro");
    QString versionGroup;
};

ProfileKey& Key() {
    static ProfileKey key;
    return key;
}

QString EngineVersionText() {
    const int length = GetVersionLength(0);
    if (length <= 0)
        return QString();
    std::string buffer(static_cast<size_t>(length), '\0');
    version(0, buffer.data());
    return QString::fromUtf8(buffer.c_str());
}

// The settings opened at the version group.
class Profile {
public:
    Profile()
        : m_settings(QSettings::NativeFormat, QSettings::UserScope, Key().organisation, Key().application) {
        m_settings.setFallbacksEnabled(false);
        m_settings.beginGroup(GetProfileGroup());
    }
    QSettings& operator*() { return m_settings; }
    QSettings* operator->() { return &m_settings; }

private:
    QSettings m_settings;
};

bool Synced(QSettings& settings) {
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

void SetProfileKey(const QString& organisation, const QString& application, const QString& versionGroup) {
    Key() = ProfileKey{organisation, application, versionGroup};
}

QString GetProfileGroup() {
    if (Key().versionGroup.isEmpty())
        Key().versionGroup = EngineVersionText();
    return Key().versionGroup;
}

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) {
    Profile profile;
    const QVariant value = profile->value(section + u'/' + entry);
    return value.isValid() ? value.toString() : defaultValue;
}

bool WriteProfileString(const QString& section, const QString& entry, const QString& value) {
    Profile profile;
    if (entry.isNull())
        profile->remove(section);
    else if (value.isNull())
        profile->remove(section + u'/' + entry);
    else
        profile->setValue(section + u'/' + entry, value);
    return Synced(*profile);
}

int GetProfileInt(const QString& section, const QString& entry, int defaultValue) {
    int value = defaultValue;
    return TextToInt(GetProfileString(section, entry), value) ? value : defaultValue;
}

bool WriteProfileInt(const QString& section, const QString& entry, int value) {
    return WriteProfileString(section, entry, IntToString(value));
}

QStringList GetProfileEntries(const QString& section) {
    Profile profile;
    profile->beginGroup(section);
    return profile->childKeys();
}

void ClearProfile() {
    Profile profile;
    profile->remove(QString());
    profile->sync();
}

QString ReadProfileText(const QString& section, const QString& key, const QString& defaultValue,
                        const QString& file) {
    if (!file.isEmpty())
        return TPrivateProfile::GetPrivateProfileString(section, key, defaultValue, file);
    return GetProfileString(section, key, defaultValue).left(TPrivateProfile::kDefaultSize - 1);
}

bool WriteProfileText(const QString& section, const QString& key, const QString& value, const QString& file) {
    if (!file.isEmpty())
        return TPrivateProfile::WritePrivateProfileString(section, key, value, file);
    return WriteProfileString(section, key, value);
}
