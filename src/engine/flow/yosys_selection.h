#pragma once

// Yosys selections that name one object by its exact tool name, whatever
// characters it holds: every character Yosys' patterns treat specially is
// escaped, so "u[3]" or "mem*" selects that object alone.

#include <string>

namespace zorovure::flow {

// The name as a selection pattern.
std::string SelectionPattern(const std::string& name);
// The cell, the wire of a module.
std::string CellSelection(const std::string& module, const std::string& cell);
std::string WireSelection(const std::string& module, const std::string& wire);

} // namespace zorovure::flow
