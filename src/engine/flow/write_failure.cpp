/*
 * Explains incomplete files and writes whole ones. WriteFailureReason examines the file system and
 * the process limit after the event, while WriteWholeFile relies on the error codes of its own
 * calls.
 */
#include "engine/flow/write_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zorovure::flow {

namespace {

// Below this much free room a tool's write is taken to have failed for it.
constexpr unsigned long long kNearlyFull = 64 * 1024;

bool FolderIsFull(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    struct statvfs room {};
    if (statvfs(folder.empty() ? "." : folder.c_str(), &room) != 0)
        return false;
    // Root may write into the blocks kept for it.
    const unsigned long long blocks = geteuid() == 0 ? room.f_bfree : room.f_bavail;
    // With blocks of 4096 bytes, 15 free ones (61440 bytes) count as full and 16 (65536) do not.
    // Having no free file entries counts as full too.
    return blocks * room.f_frsize < kNearlyFull || room.f_favail == 0;
}

bool ReachedSizeLimit(const std::string& path, rlim_t& limit) {
    struct rlimit size {};
    if (getrlimit(RLIMIT_FSIZE, &size) != 0 || size.rlim_cur == RLIM_INFINITY)
        return false;
    std::error_code unknown;
    const auto length = std::filesystem::file_size(path, unknown);
    limit = size.rlim_cur;
    // A length that could not be read must not be compared, so the error code is tested first.
    return !unknown && length >= limit;
}

} // namespace

std::string WriteFailureReason(const std::string& path) {
    if (FolderIsFull(path))
        return std::strerror(ENOSPC);
    rlim_t limit = 0;
    if (ReachedSizeLimit(path, limit))
        return std::string(std::strerror(EFBIG)) + " (the file-size limit is " + std::to_string(limit) +
               " bytes)";
    return "";
}

bool WriteWholeFile(const std::string& path, std::string_view text, std::string& error) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    int failure = errno;
    // Buffered text may reach the disk only on closing, so a failed close is a failed write. An
    // earlier failure keeps its own error code.
    if (file && std::fclose(file) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written)
        return true;
    error = "Error: Cannot write " + path + ": " + std::strerror(failure ? failure : EIO);
    return false;
}

} // namespace zorovure::flow
