#include "app/gui_util/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mode of a file created now: what the umask leaves of read and write
// for everyone.
mode_t CreationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

TFileSizeSignalIgnored::TFileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &m_previous);
}

TFileSizeSignalIgnored::~TFileSizeSignalIgnored() {
    sigaction(SIGXFSZ, &m_previous, nullptr);
}

bool ReplaceFileContents(const QString& path, const QByteArray& bytes, QString& error) {
    const TFileSizeSignalIgnored sizeLimit;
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
    // The working copy was made private; it takes the mode the file has, or
    // the one a new file gets.
    struct stat existing {};
    const bool replaced = stat(QFile::encodeName(path).constData(), &existing) == 0;
    fchmod(temporary.handle(), replaced ? existing.st_mode & 07777 : CreationMode());
    // On the disk before it takes the name: some file systems tell of a full
    // disk only here.
    if (fsync(temporary.handle()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    temporary.close();
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    temporary.setAutoRemove(false);
    return true;
}
