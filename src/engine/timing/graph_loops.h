#pragma once

// Combinational loops of a timing graph: the strongly connected parts of its
// edges. Each loop is recorded with the pins of one cycle through it; with
// `breakLoops` the edges that close a cycle are left out (the first one met
// names where the loop is broken), otherwise the loop's pins are not timed.
// Then the edges the analysis follows and their order are fixed.

#include "engine/timing/timing_graph.h"

namespace zorovure::timing {

void FindLoops(TimingGraph& graph, bool breakLoops);

} // namespace zorovure::timing
