#pragma once

// The highlight path of report_delay -show_schematic: for each path a walk of
// records from its start to its end (ports, nets, pins, and an enter record
// before and a leave record after each hierarchical instance it passes, so
// the enters and leaves of a path balance). Pins carry the delay of their
// cell and the arrival at its output, nets their wire delay, each with the
// delay texts of the info pane.

#include "engine/api/hilight_path.h"
#include "engine/timing/timing_analysis.h"

#include <string>
#include <vector>

namespace zorovure::timing {

// Makes the records of the paths the current highlight path (of the view the
// analysis timed).
void SetHighlightPath(const Analysis& analysis, const std::vector<PathEnd>& paths, const std::string& format);

// The record of an instance on the current highlight path; NULL when it is
// not on it.
hilightPathRec* InstanceDelayRecord(void* inst);

} // namespace zorovure::timing
