#pragma once

// The engine's design saved in a folder and brought back without a tool run:
// the carried stages (RTLIL and JSON), the reads to replay with the Verilog
// GHDL wrote, the VHDL libraries, the VHDL source map, module names, loaded
// technology libraries, the present design and the pending renames. A file
// "snapshot" lists it all as Tcl lists that are read, never evaluated.

#include <string>
#include <tcl.h>

namespace zorovure::flow {

// Writes the design into the folder, which exists and is empty; false with
// "Error: ..." naming the folder.
bool WriteDesignSnapshot(const std::string& folder, std::string& error);

// Makes the design saved in the folder the engine's design, with the
// notifications of a new design; on failure ("Error: ...") the design stays
// as it was.
bool LoadDesignSnapshot(Tcl_Interp* interp, const std::string& folder, std::string& error);

} // namespace zorovure::flow
