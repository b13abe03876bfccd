#pragma once

#include "widgets/schematic/layout/LayeredGraph.h"

#include <QHash>
#include <chrono>

namespace schematic {

using Deadline = std::chrono::steady_clock::time_point;

// Orders the items of every layer to reduce crossings: sweeps back and forth
// placing each item at the mean position of the slots it connects to in the
// neighbouring layer, keeping the best order seen, until a sweep gains
// nothing, a sweep limit or the deadline. Border items of an open box keep
// their declared order. Items with a height in `keep` (from an earlier
// drawing) keep the order of those heights in their layer. Returns the
// crossings of the order kept.
long long OrderLayers(LayeredGraph& lg, const LayoutGraph& graph, Deadline deadline,
                      const QHash<int, int>* keep = nullptr);


} // namespace schematic
