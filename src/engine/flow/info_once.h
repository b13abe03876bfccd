#pragma once

// Options the engine accepts but cannot honour with its tools say so once per
// session ("Info: ... has no effect"), not at every command; clean_all (a new
// project) starts a new session.

#include <string>

namespace zorovure::flow {

// Prints the line (with a line feed) unless it was printed before.
void InfoOnce(const std::string& line);
void ForgetInfos();

} // namespace zorovure::flow
