/*
 * Collects messages per file and line and keeps a separate set of the files that changed, which
 * TakeChangedFiles hands out and empties. Paths go through FileKey on the way in and on lookup, so
 * both sides agree on the key.
 */
#include "app/gui_util/TFileMessageIndex.h"

#include "app/gui_util/PathUtil.h"

QString TFileMessageIndex::FileKey(const QString& path) {
    return GetFileNamePart(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void TFileMessageIndex::Add(const QString& path, int line, const QString& message) {
    const QString key = FileKey(path);
    // operator[] creates the file's and the line's entry on first use.
    m_files[key][line].append(message);
    m_changed.insert(key);
}

const TFileMessageIndex::LineMessages* TFileMessageIndex::GetFileMessages(const QString& path) const {
    const auto file = m_files.constFind(FileKey(path));
    // The pointer leads into the index itself, so it must not be kept across a later Add, Remove
    // or Clear.
    return file == m_files.cend() ? nullptr : &*file;
}

const QStringList* TFileMessageIndex::Lookup(const QString& path, int line) const {
    const LineMessages* lines = GetFileMessages(path);
    if (!lines)
        return nullptr;
    const auto messages = lines->constFind(line);
    return messages == lines->cend() ? nullptr : &*messages;
}

bool TFileMessageIndex::Remove(const QString& path) {
    const QString key = FileKey(path);
    // A removed file also leaves the changed set, so TakeChangedFiles does not name it unless new
    // reports arrive.
    m_changed.remove(key);
    return m_files.remove(key) > 0;
}

void TFileMessageIndex::Clear() {
    m_files.clear();
    m_changed.clear();
}

QStringList TFileMessageIndex::TakeChangedFiles() {
    QStringList keys(m_changed.cbegin(), m_changed.cend());
    // The set has no fixed order; sorting makes the result repeatable.
    keys.sort();
    m_changed.clear();
    return keys;
}
