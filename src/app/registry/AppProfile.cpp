/*
 * Stores settings as texts below one version group, and routes the ReadProfileText and
 * WriteProfileText calls to either this store or a private-profile file. An access builds a
 * Profile, which opens its own QSettings or borrows the one held by the outermost TProfileBatch,
 * and enters the group given by GetProfileGroup. The key and the batch are single shared objects.
 * Call SetProfileKey before a batch opens, since the batch keeps the settings object made from the
 * earlier organisation and application.
 */
#include "app/registry/AppProfile.h"

#include "app/gui_util/TPrivateProfile.h"
#include "app/gui_util/ValueText.h"
#include "engine/api/zorovure.h"

#include <QSettings>
#include <memory>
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
    // The text is cut at the first zero byte, so it comes out the same whether or not the reported
    // length counts a terminator.
    std::string buffer(static_cast<size_t>(length), '\0');
    version(0, buffer.data());
    return QString::fromUtf8(buffer.c_str());
}

// settings is set while depth is above zero; Profile tests that pointer to learn whether a batch
// is open.
struct Batch {
    std::unique_ptr<QSettings> settings;
    int depth = 0;
};

Batch& ActiveBatch() {
    static Batch batch;
    return batch;
}

std::unique_ptr<QSettings> OpenSettings() {
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                Key().organisation, Key().application);
    // With fallbacks on, a missing entry could be answered from organisation-wide or system
    // settings instead of the caller's default.
    settings->setFallbacksEnabled(false);
    return settings;
}

// The settings opened at the version group: the batch's object while a batch
// is open, else one of its own.
class Profile {
public:
    Profile() {
        if (!ActiveBatch().settings)
            m_own = OpenSettings();
        m_settings = m_own ? m_own.get() : ActiveBatch().settings.get();
        m_settings->beginGroup(GetProfileGroup());
    }
    ~Profile() { m_settings->endGroup(); }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    QSettings& operator*() { return *m_settings; }
    QSettings* operator->() { return m_settings; }
    bool InBatch() const { return !m_own; }

private:
    std::unique_ptr<QSettings> m_own;
    QSettings* m_settings = nullptr;
};

// A missing entry or one stored with another type, such as a number, counts as different even if
// it would read as the same text, so the write turns it into a string.
bool ProfileHoldsText(const QSettings& settings, const QString& key, const QString& text) {
    const QVariant stored = settings.value(key);
    return stored.typeId() == QMetaType::QString && stored.toString() == text;
}

// Inside a batch the write happens when the batch ends.
bool Synced(Profile& profile) {
    // Outside a batch the sync makes the status cover this very write; inside one it tells only of
    // errors met so far.
    if (!profile.InBatch())
        profile->sync();
    return profile->status() == QSettings::NoError;
}

} // namespace

void SetProfileKey(const QString& organisation, const QString& application, const QString& versionGroup) {
    Key() = ProfileKey{organisation, application, versionGroup};
}

QString GetProfileGroup() {
    // The engine is asked once and its answer kept; an empty answer is not remembered, so the next
    // call asks again.
    if (Key().versionGroup.isEmpty())
        Key().versionGroup = EngineVersionText();
    return Key().versionGroup;
}

bool IsProfileKey(const QString& organisation, const QString& application, const QString& group) {
    return organisation == Key().organisation && application == Key().application &&
           group == GetProfileGroup();
}

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) {
    Profile profile;
    const QVariant value = profile->value(section + u'/' + entry);
    return value.isValid() ? value.toString() : defaultValue;
}

// An entry that already holds the value, or is already gone, is left alone:
// a run that changes no setting does not write the file again at its end.
bool WriteProfileString(const QString& section, const QString& entry, const QString& value) {
    Profile profile;
    const QString key = section + u'/' + entry;
    // The null entry is tested first because it addresses the whole section whatever the value is.
    // An empty but non-null value is stored as an empty text, not removed.
    if (entry.isNull())
        profile->remove(section);
    else if (value.isNull() && profile->contains(key))
        profile->remove(key);
    else if (!value.isNull() && !ProfileHoldsText(*profile, key, value))
        profile->setValue(key, value);
    else
        return profile->status() == QSettings::NoError;
    return Synced(profile);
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
    // For QSettings an empty key means everything in the current group, here the version group
    // that Profile has entered.
    profile->remove(QString());
    Synced(profile);
}

TProfileBatch::TProfileBatch() {
    Batch& batch = ActiveBatch();
    if (batch.depth++ == 0)
        batch.settings = OpenSettings();
}

TProfileBatch::~TProfileBatch() {
    Batch& batch = ActiveBatch();
    // Only the outermost batch reaches zero; destroying its QSettings writes the pending changes.
    if (--batch.depth == 0)
        batch.settings.reset();
}

QString ReadProfileText(const QString& section, const QString& key, const QString& defaultValue,
                        const QString& file) {
    if (!file.isEmpty())
        return TPrivateProfile::GetPrivateProfileString(section, key, defaultValue, file);
    // The cut applies to the default as well as to a stored text.
    return GetProfileString(section, key, defaultValue).left(TPrivateProfile::kDefaultSize - 1);
}

bool WriteProfileText(const QString& section, const QString& key, const QString& value, const QString& file) {
    if (!file.isEmpty())
        return TPrivateProfile::WritePrivateProfileString(section, key, value, file);
    return WriteProfileString(section, key, value);
}
