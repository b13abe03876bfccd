/*
 * Creates output files on disk or in memory behind one interface. On disk, Create opens an
 * exclusive temporary file, the caller fills text(), and Commit writes it out, closes it and
 * renames it over the target. A file destroyed without a successful Commit removes its temporary.
 * In memory, Commit moves the text into the folder's map.
 */
#include "slibconv/OutputFolder.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace slibconv {

namespace {

std::string ErrorText(int error) {
    return std::strerror(error);
}

class DiskFile final : public OutputFile {
public:
    DiskFile(std::filesystem::path target, std::filesystem::path temporary, int fd)
        : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

    ~DiskFile() override {
        if (fd_ >= 0)
            ::close(fd_);
        if (!committed_)
            ::unlink(temporary_.c_str());
    }

    bool Commit(std::string& error) override {
        const int failure = WriteAndRename();
        if (failure != 0)
            error = ErrorText(failure);
        return failure == 0;
    }

private:
    // 0, or the errno value of the step that failed.
    int WriteAndRename() {
        // The rename puts a new file in the target's place, so an existing regular file's
        // permission bits are carried over first: one with 0600 stays 0600.
        struct stat existing {};
        if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
            ::fchmod(fd_, existing.st_mode & 07777) != 0)
            return errno;
        for (std::size_t done = 0; done < text_.size();) {
            const ssize_t count = ::write(fd_, text_.data() + done, text_.size() - done);
            if (count < 0 && errno == EINTR)
                continue;
            // A write of no bytes sets no errno and could repeat forever, so it counts as EIO.
            if (count <= 0)
                return count < 0 ? errno : EIO;
            done += static_cast<std::size_t>(count);
        }
        // Cleared before the close, so that the destructor cannot close the descriptor twice. The
        // close result counts because some write errors show up only there.
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            return errno;
        if (::rename(temporary_.c_str(), target_.c_str()) != 0)
            return errno;
        // The temporary name is gone after the rename; the destructor must no longer unlink it.
        committed_ = true;
        return 0;
    }

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_;
    bool committed_ = false;
};

// A name no other conversion uses at the same time: process, call and chance.
std::string TemporaryName(const std::string& name) {
    static std::atomic<unsigned> calls{0};
    static thread_local std::mt19937 chance{std::random_device{}()};
    return "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(calls++) + "-" +
           std::to_string(chance() % 1000000) + ".tmp";
}

class MemoryFile final : public OutputFile {
public:
    MemoryFile(std::map<std::string, std::string>& files, std::string name)
        : files_(files), name_(std::move(name)) {}

    bool Commit(std::string&) override {
        files_[name_] = std::move(text_);
        return true;
    }

private:
    // Refers to the map of the folder that made this file, so the folder has to outlive it.
    std::map<std::string, std::string>& files_;
    std::string name_;
};

} // namespace

DiskFolder::DiskFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::unique_ptr<OutputFile> DiskFolder::Create(const std::string& name, std::string& error) {
    // Only a name already taken earns another try, with a fresh name; other errors, such as a
    // missing folder, end at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path temporary = folder_ / TemporaryName(name);
        // 0666 lets the umask decide, as for any new file.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::make_unique<DiskFile>(folder_ / name, std::move(temporary), fd);
        if (errno != EEXIST) {
            error = ErrorText(errno);
            return nullptr;
        }
    }
    error = ErrorText(EEXIST);
    return nullptr;
}

std::unique_ptr<OutputFile> MemoryFolder::Create(const std::string& name, std::string&) {
    return std::make_unique<MemoryFile>(files_, name);
}

} // namespace slibconv
