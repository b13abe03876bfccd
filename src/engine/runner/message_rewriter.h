#pragma once

// Tool messages in the transcript's forms: "Error: ...", "Warning: ...",
// "Info: ..." and, for messages about a source line,
// "\"<file>\", line <n>: Error: <text>" (file made absolute).

#include <string>
#include <string_view>

namespace zorovure::runner {

// `workDir` is the directory relative file names are taken from.
std::string RewriteToolMessage(std::string_view line, const std::string& workDir);

} // namespace zorovure::runner
