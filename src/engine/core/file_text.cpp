/*
 * Copies a file's bytes unchanged into a string through a stream buffer.
 */
#include "engine/core/file_text.h"

#include <fstream>
#include <sstream>

namespace zorovure {

bool ReadFileText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    // An empty file sets the failure state on buffer, not on in, so it still counts as read.
    if (in)
        buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in);
}

} // namespace zorovure
