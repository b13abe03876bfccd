#pragma once

#include <QString>

// The text of the status bar's working-directory pane: "Working Directory: "
// and the directory shortened to its last 20 characters. Remembers the
// directory shown last, so the same directory is not written again.
class TWorkDirPane {
public:
    static constexpr int kShownLength = 20;

    static QString TextFor(const QString& directory);
    // TRUE, with the new text, when the directory differs from the one shown last.
    bool Refresh(const QString& directory, QString& text);

private:
    QString m_shown;
};
