#pragma once

// Nominal delays of the engine's primitive cells (RTL views: gates,
// operators, flip-flops and latches as Yosys elaborates them), so an RTL view
// can be timed before it is mapped. Estimates in ps from a unit gate delay;
// an operator's delay grows with its width.

#include "engine/db/arena.h"
#include "engine/timing/cell_timing.h"

namespace zorovure::timing {

// Fills the arcs of a primitive view; a box (function 21) gets none.
void AddNominalArcs(const db::Arena& arena, const db::View& view, CellTiming& out);

} // namespace zorovure::timing
