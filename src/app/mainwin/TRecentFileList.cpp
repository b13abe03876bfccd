/*
 * Keeps the paths in memory and mirrors the first 16 of them in numbered profile keys: Load fills
 * the list from the keys, Add reorders it and writes them back, and Get reads memory alone.
 */
#include "app/mainwin/TRecentFileList.h"

#include "app/registry/AppProfile.h"

TRecentFileList::TRecentFileList(const QString& section, const QString& keyPrefix)
    : m_section(section), m_keyPrefix(keyPrefix) {}

QString TRecentFileList::Key(int position) const {
    return m_keyPrefix + QString::number(position);
}

void TRecentFileList::Load() {
    m_entries.clear();
    for (int position = 1; position <= kShownEntries; ++position) {
        const QString path = GetProfileString(m_section, Key(position));
        if (path.isEmpty())
            break;
        m_entries.append(path);
    }
}

void TRecentFileList::Add(const QString& path) {
    // An empty list may only mean that Load has not run yet. Without this read the new path would
    // overwrite key 1 and the path stored there would be lost.
    if (m_entries.isEmpty())
        Load();
    m_entries.removeOne(path);
    m_entries.prepend(path);
    const TProfileBatch batch;
    for (int i = 0; i < kShownEntries && i < m_entries.size(); ++i)
        WriteProfileString(m_section, Key(i + 1), m_entries[i]);
}

bool TRecentFileList::Get(QString& out, int index) const {
    if (index < 0 || index >= m_entries.size())
        return false;
    out = m_entries[index];
    return true;
}
