#pragma once

// One tool step that makes a new design: Yosys runs the commands, writes the
// design (RTLIL, for later steps) and its JSON; the JSON is loaded into a new
// arena, and only then the database swaps to it, inside the lock events and
// between the before/after notifications. On any failure the database stays
// as it was.

#include <string>
#include <vector>

namespace zorovure::flow {

using Commands = std::vector<std::vector<std::string>>;

// error: "Error: ..." on failure.
bool BuildDesign(const Commands& commands, std::string& error);

// A step on the current design: its RTLIL is read first and pending renames
// are replayed, then the commands run (for later tool steps of the flow).
// After a mapping it stays a mapped stage (views "netlist").
bool ChangeDesign(const Commands& commands, std::string& error);

// A mapping step on the current design (optimize): like ChangeDesign, but the
// result is loaded as non-RTL views "netlist" beside the RTL views of the
// design as it was before its first mapping, in the same cells.
bool MapDesign(const Commands& commands, std::string& error);

// The view of the design's top module (the "top" attribute), else of the last
// module no other instantiates; NULL when there is no user view.
void* TopView();

} // namespace zorovure::flow
