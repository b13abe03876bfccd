#pragma once

// The generic gate library: a minimal technology library of simple gates,
// flip-flops and I/O buffers (the cells Yosys maps to with "abc -g" and
// "dfflegalize"), built in so it needs no technology file.

#include "engine/db/arena.h"

#include <string>

namespace zorovure::netlist {

void BuildGenericLibrary(db::Arena& arena, const std::string& name);

} // namespace zorovure::netlist
