#pragma once

// Options the engine accepts but cannot honour with its tools say so once per
// process ("Info: ... has no effect"), not at every command.

#include <string>

namespace zorovure::flow {

// Prints the line (with a line feed) unless it was printed before.
void InfoOnce(const std::string& line);

} // namespace zorovure::flow
