#include "options/ProfileStore.h"

#include "app/gui_util/TPrivateProfile.h"
#include "app/registry/AppProfile.h"

namespace profilestore {

namespace {

int writeFailures = 0;
QStringList unreadable;

} // namespace

bool WriteText(const QString& section, const QString& key, const QString& text, const QString& file) {
    const bool written = ::WriteProfileText(section, key, text, file);
    if (!written)
        ++writeFailures;
    return written;
}

QString ReadText(const QString& section, const QString& key, const QString& defaultText,
                 const QString& file) {
    return ::ReadProfileText(section, key, defaultText, file);
}

int WriteFailures() {
    return writeFailures;
}

void NoteUnreadable(const QString& section, const QString& key, const QString& text) {
    unreadable.append(QLatin1Char('[') + section + QStringLiteral("] ") + key + QStringLiteral(" = ") + text);
}

QStringList TakeUnreadable() {
    QStringList notes;
    notes.swap(unreadable);
    return notes;
}

QStringList SectionNames(const QString& file) {
    return TPrivateProfile::GetSectionNames(file);
}

} // namespace profilestore
