#pragma once

// The estimated delays of a mapped design as an SDF file (OVI 3.0): per leaf
// cell an IOPATH for each delay arc of its library (from the clock edge for
// registers) and the setup and hold checks, and an INTERCONNECT per wire
// from the wire-load model. Instances are named as the written netlist names
// them: the tool's names, escaped where SDF needs it, the hierarchy joined by
// "." (with `flat`, as one flattened name), or as VHDL identifiers.

#include "engine/timing/timing_graph.h"

#include <string>

namespace zorovure::timing {

struct SdfOptions {
    bool flat = false;      // sdf_write_flat_netlist
    bool vhdlNames = false; // sdf_names_style vhdl
};

std::string SdfText(const TimingGraph& graph, const SdfOptions& options);

} // namespace zorovure::timing
