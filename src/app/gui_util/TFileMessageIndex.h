#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The reports of the transcript's file lines, by source file and line. A
// file's key is its name with extension, without directory ('\' read as
// '/'), so files of one name in different folders share an entry; letter case
// counts. Line numbers are the reported ones (from 1). The index also notes
// which files got reports since the open editors were last brought up to date.
class TFileMessageIndex {
public:
    // Line number to the report texts in the order they arrived.
    using LineMessages = QMap<int, QStringList>;

    static QString FileKey(const QString& path);

    void Add(const QString& path, int line, const QString& message);
    // The reports of the file, NULL when it has none.
    const LineMessages* GetFileMessages(const QString& path) const;
    // The reports of one line of the file, NULL when it has none.
    const QStringList* Lookup(const QString& path, int line) const;
    // Forgets the file's reports; FALSE when it had none.
    bool Remove(const QString& path);
    // Forgets every report.
    void Clear();

    // The keys of the files that got reports since the last call.
    QStringList TakeChangedFiles();

private:
    QHash<QString, LineMessages> m_files;
    QSet<QString> m_changed;
};
