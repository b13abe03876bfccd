#pragma once

#include <QByteArray>
#include <QString>
#include <csignal>

// Writes the whole text into a new file beside the target, checks that every
// byte reached the disk, then renames it over the target. On any failure the
// old file stays whole, the new one is removed and error says why. A new
// target gets the mode the umask gives; a replaced one keeps its mode.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes, QString& error);

// While it lives, a write past the file-size limit fails with its error
// instead of the limit's signal ending the program.
class TFileSizeSignalIgnored {
public:
    TFileSizeSignalIgnored();
    ~TFileSizeSignalIgnored();
    TFileSizeSignalIgnored(const TFileSizeSignalIgnored&) = delete;
    TFileSizeSignalIgnored& operator=(const TFileSizeSignalIgnored&) = delete;

private:
    struct sigaction m_previous {};
};
