/*
 * Reads through the POSIX calls in blocks of up to 64 KiB, so that a failure can be answered as
 * its errno value.
 */
#include "slibconv/FileText.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace slibconv {

int ReadFileText(const std::filesystem::path& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    text.clear();
    std::array<char, 65536> buffer{};
    int error = 0;
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            // Saved now, as close may overwrite errno; an interrupted read repeats instead.
            error = errno;
            break;
        }
    }
    ::close(fd);
    return error;
}

} // namespace slibconv
