/*
 * Builds the status-bar text, comparing whole directories rather than shortened texts, so two that
 * shorten alike still count as changed.
 */
#include "app/mainwin/TWorkDirPane.h"

#include "app/gui_util/PathUtil.h"

QString TWorkDirPane::TextFor(const QString& directory) {
    return QStringLiteral("Working Directory: ") + ShortenPath(directory, kShownLength);
}

bool TWorkDirPane::Refresh(const QString& directory, QString& text) {
    if (directory == m_shown)
        return false;
    m_shown = directory;
    text = TextFor(directory);
    return true;
}
