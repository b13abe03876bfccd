#pragma once

// The road of every engine message: the front end's output handler, else the
// standard handles given to vorta_init_mem_and_stdhandles; the log file too.

#include <cstdio>
#include <string_view>

namespace zorovure {

void WriteOutput(std::FILE* stream, std::string_view text);

} // namespace zorovure
