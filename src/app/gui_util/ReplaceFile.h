#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole text into a new file beside the target, checks that every
// byte reached the disk, then renames it over the target. On any failure the
// old file stays whole, the new one is removed and error says why.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes, QString& error);
