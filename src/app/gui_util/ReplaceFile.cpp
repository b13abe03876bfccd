#include "app/gui_util/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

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
    if (target.exists())
        temporary.setPermissions(QFile(path).permissions());
    temporary.close();
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    temporary.setAutoRemove(false);
    return true;
}
