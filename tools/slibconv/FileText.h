#pragma once

#include <filesystem>
#include <string>

namespace slibconv {

// Reads a whole file as bytes. Answers 0, or the errno value of the open or
// read that failed (a folder fails on its first read).
int ReadFileText(const std::filesystem::path& path, std::string& text);

} // namespace slibconv
