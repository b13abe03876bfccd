#pragma once

// Files the tools and the engine write into the scratch folder can come out
// cut short when the disk is full or the file-size limit is reached. A tool
// may not notice (Yosys ends well with half a JSON file), so the engine asks
// why before it blames the file's contents.

#include <string>
#include <string_view>

namespace zorovure::flow {

// Why the file may be incomplete: "No space left on device" when the file
// system holding it is (nearly) full, "File too large ..." when it reached the
// file-size limit of this process (which the tools inherit); "" otherwise.
std::string WriteFailureReason(const std::string& path);

// Writes the whole text to the file; false with "Error: Cannot write <path>:
// <reason>" when any part of it did not reach the disk.
bool WriteWholeFile(const std::string& path, std::string_view text, std::string& error);

} // namespace zorovure::flow
