#include "engine/flow/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zorovure::flow {

namespace fs = std::filesystem;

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
    std::ofstream out(temporary_, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = "Error: Cannot write " + path_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool AtomicFile::Commit(std::string& error) {
    std::error_code code;
    // mkstemp makes the file private; the result gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fs::permissions(temporary_, static_cast<fs::perms>(0666 & ~mask), code);
    fs::rename(temporary_, path_, code);
    if (code) {
        error = "Error: Cannot write " + path_ + ": " + code.message();
        return false;
    }
    committed_ = true;
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& text, std::string& error) {
    AtomicFile file(path);
    return file.Open(error) && file.Write(text, error) && file.Commit(error);
}

} // namespace zorovure::flow
