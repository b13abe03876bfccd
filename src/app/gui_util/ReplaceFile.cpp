#include "app/gui_util/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// The permissions a file the program creates plainly would get: read and
// write for everyone the user's file-creation mask lets through.
QFileDevice::Permissions NewFilePermissions() {
    const mode_t mask = umask(0);
    umask(mask);
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto& [bit, permission] : bits)
        if (!(mask & bit))
            permissions |= permission;
    return permissions;
}

} // namespace

bool ReplaceFileContents(const QString& path, const QByteArray& bytes, QString& error) {
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral("-XXXXXX"));
    if (!temporary.open()) {
        error = temporary.errorString();
        return false;
    }
    // A full disk or a file-size limit can shorten a write without an error
    // from the buffered layers, so the size on disk is checked as well.
    const bool written = temporary.write(bytes) == bytes.size() && temporary.flush() &&
                         temporary.error() == QFileDevice::NoError &&
                         QFileInfo(temporary.fileName()).size() == bytes.size();
    if (!written) {
        error = temporary.errorString();
        return false;
    }
    // The working copy is private; the file keeps its own permissions, and a
    // new one gets those of a plainly created file.
    temporary.setPermissions(target.exists() ? QFile(path).permissions() : NewFilePermissions());
    temporary.close();
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    temporary.setAutoRemove(false);
    return true;
}
