#pragma once

// The whole text of a file.

#include <string>

namespace zorovure {

// False when the file cannot be read (the text is then empty).
bool ReadFileText(const std::string& path, std::string& text);

} // namespace zorovure
