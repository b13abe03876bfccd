#pragma once

#include "widgets/schematic/layout/LayeredGraph.h"

#include <chrono>

namespace schematic {

using Deadline = std::chrono::steady_clock::time_point;

// Orders the items of every layer to reduce crossings: sweeps back and forth
// placing each item at the mean position of the slots it connects to in the
// neighbouring layer, keeping the best order seen, until a sweep gains
// nothing, a sweep limit or the deadline. Border items of an open box keep
// their declared order. Returns the crossings of the order kept.
long long OrderLayers(LayeredGraph& lg, const LayoutGraph& graph, Deadline deadline);

// Crossings between adjacent layers (each pair of channel edges once).
long long CountCrossings(const LayeredGraph& lg);

} // namespace schematic
