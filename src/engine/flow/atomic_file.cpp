/*
 * Replaces files and folders as a whole: new contents are built under a temporary name beside the
 * target and renamed over it on Commit. The order is Open, then writing, then Commit; if Commit is
 * not reached or fails, the destructor removes the temporary. A file is also checked for
 * completeness and synced before its rename. A folder can be taken back by Revert while its object
 * lives, as the old contents are kept until the destructor runs.
 */
#include "engine/flow/atomic_file.h"

#include "engine/flow/write_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zorovure::flow {

namespace fs = std::filesystem;

namespace {

// fsync: a full disk can show only here (delayed allocation, network file
// systems), so its error is the write's.
bool SyncToDisk(const std::string& path, int flags, const std::string& shown, std::string& error) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    // Saved at once, since close may change errno.
    const int reason = errno;
    if (fd >= 0)
        close(fd);
    if (!synced)
        error = "Error: Cannot write " + shown + ": " + std::strerror(reason);
    return synced;
}

} // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile() {
    if (!committed_ && !temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

bool AtomicFile::Open(std::string& error) {
    const fs::path target = fs::absolute(path_);
    if (fs::is_directory(target)) {
        error = "Error: Cannot write " + path_ + ": it is a folder";
        return false;
    }
    // The temporary lies in the target's own folder, because a rename does not work across file
    // systems. For "out/a.v" the name is ".a.v." and six characters chosen by mkstemp, inside
    // "out".
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = "Error: Cannot write " + path_ + ": " + std::strerror(errno);
        return false;
    }
    close(fd);
    temporary_ = pattern;
    return true;
}

bool AtomicFile::Write(const std::string& text, std::string& error) {
    const int fd = open(temporary_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    size_t done = 0;
    while (fd >= 0 && done < text.size()) {
        // write may take only part of the text, so the loop goes on from done; a call interrupted
        // by a signal is simply repeated.
        const ssize_t step = ::write(fd, text.data() + done, text.size() - done);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            break;
        done += static_cast<size_t>(step);
    }
    const int reason = done == text.size() ? 0 : errno ? errno : EIO;
    if (fd >= 0)
        close(fd);
    // fd needs its own test: with an empty text, done equals the size even when open failed, and
    // reason is then 0.
    if (fd < 0 || reason != 0) {
        error = "Error: Cannot write " + path_ + ": " + std::strerror(fd < 0 ? errno : reason);
        return false;
    }
    written_ = static_cast<long long>(text.size());
    return true;
}

bool AtomicFile::Complete(const std::function<bool(const std::string&)>& whole, std::string& error) const {
    struct stat written {};
    if (stat(temporary_.c_str(), &written) != 0) {
        error = "Error: Cannot write " + path_ + ": " + std::strerror(errno);
        return false;
    }
    // After a Write the size on disk must equal the text's length, and a mismatch is reported as
    // an I/O error. A negative written_ means there is no length to compare, so WriteFailureReason
    // and the caller's whole test decide.
    if (written_ >= 0 && written.st_size == written_)
        return true;
    std::string reason = written_ >= 0 ? std::strerror(EIO) : WriteFailureReason(temporary_);
    if (reason.empty() && (!whole || whole(temporary_)))
        return true;
    error =
        "Error: Cannot write " + path_ + ": " + (reason.empty() ? "the file written is incomplete" : reason);
    return false;
}

bool AtomicFile::Commit(std::string& error, const std::function<bool(const std::string&)>& whole) {
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (!Complete(whole, error) || !SyncToDisk(temporary_, O_RDONLY, path_, error))
        return false;
    std::error_code code;
    // mkstemp makes the file private; the result gets the usual permissions.
    const mode_t mask = umask(0);
    // The mask can be read only by setting another, so the old one is put back at once.
    umask(mask);
    // With a mask of 022 this gives 0666 & ~022 = 0644.
    fs::permissions(temporary_, static_cast<fs::perms>(0666 & ~mask), code);
    // This overwrites code, so a failure to set the permissions does not stop the commit.
    fs::rename(temporary_, path_, code);
    if (code) {
        error = "Error: Cannot write " + path_ + ": " + code.message();
        return false;
    }
    committed_ = true;
    // The new name must survive a crash too; the file is in place either way.
    std::string ignored;
    SyncToDisk(fs::absolute(path_).parent_path().string(), O_RDONLY | O_DIRECTORY, path_, ignored);
    return true;
}

namespace {

// What a folder made by mkdtemp (private) gets: the usual permissions.
void UsualFolderPermissions(const std::string& folder) {
    const mode_t mask = umask(0);
    umask(mask);
    std::error_code ignored;
    fs::permissions(folder, static_cast<fs::perms>(0777 & ~mask), ignored);
}

} // namespace

AtomicFolder::AtomicFolder(std::string path) : path_(std::move(path)) {}

AtomicFolder::~AtomicFolder() {
    // Uncommitted: the new contents; committed: the old ones, exchanged
    // into the temporary name.
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove_all(temporary_, ignored);
    }
}

bool AtomicFolder::Open(std::string& error) {
    const fs::path target = fs::absolute(path_);
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        error = "Error: Cannot write " + path_ + ": " + std::strerror(errno);
        return false;
    }
    temporary_ = pattern;
    return true;
}

bool AtomicFolder::Commit(std::string& error) {
    UsualFolderPermissions(temporary_);
    std::error_code code;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    const bool exists = fs::exists(fs::symlink_status(path_, code));
    // The exchange swaps both names in one step but needs both to exist; a new folder takes the
    // plain rename.
    int failed = exists ? renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE)
                        : rename(temporary_.c_str(), path_.c_str());
    // Lack of permission or a read-only file system would stop the renames below as well, so those
    // errors are reported directly.
    if (failed != 0 && exists && errno != EACCES && errno != EPERM && errno != EROFS) {
        // A file system without the exchange: the old folder steps aside.
        const std::string aside = temporary_ + ".old";
        failed = rename(path_.c_str(), aside.c_str());
        if (failed == 0 && rename(temporary_.c_str(), path_.c_str()) != 0) {
            const int reason = errno;
            // Puts the old folder back under its name; errno is kept from before, as this rename
            // may change it.
            rename(aside.c_str(), path_.c_str());
            errno = reason;
            failed = -1;
        } else if (failed == 0) {
            // The old contents end up under the temporary name, as after an exchange, so the
            // destructor removes them.
            rename(aside.c_str(), temporary_.c_str());
        }
    }
    if (failed != 0) {
        error = "Error: Cannot write " + path_ + ": " + std::strerror(errno);
        return false;
    }
    committed_ = true;
    // The temporary name was moved away, and an empty one tells the destructor and Revert that no
    // old folder is kept.
    if (!exists)
        temporary_.clear();
    return true;
}

void AtomicFolder::Revert() {
    if (!committed_)
        return;
    // Nothing stood at path_ before the commit, so undoing it means removing the new folder.
    if (temporary_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    } else {
        renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE);
    }
    committed_ = false;
}

// The first step that fails skips the rest and leaves its message in error; the destructor then
// clears the temporary away.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& error) {
    AtomicFile file(path);
    return file.Open(error) && file.Write(text, error) && file.Commit(error);
}

} // namespace zorovure::flow
