#pragma once

#include <QString>
#include <QStringList>

// A most-recent-first list of paths kept in the application's profile: its
// section holds the keys prefix + 1 .. prefix + 16. Only the first 16 entries
// are stored and shown; the list in memory is not cut. Paths compare
// exactly: another letter case is another entry.
class TRecentFileList {
public:
    static constexpr int kShownEntries = 16;

    TRecentFileList(const QString& section, const QString& keyPrefix);

    // The stored entries, up to the first empty key.
    void Load();
    // The path first (moved there when it is in the list), then the first 16
    // entries stored.
    void Add(const QString& path);
    // TRUE and the entry when 0 <= index < GetCount(), else FALSE and out unchanged.
    bool Get(QString& out, int index) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const QStringList& GetEntries() const { return m_entries; }

private:
    QString Key(int position) const;

    QString m_section;
    QString m_keyPrefix;
    QStringList m_entries;
};
