#pragma once

#include "widgets/schematic/layout/LayeredGraph.h"

namespace schematic {

struct CoordinateSettings {
    int grid = 10;    // least gap next to a passing wire
    int nodeGap = 10; // least gap between two nodes
};

// Sets the top of every item: Brandes and Köpf's four alignments (to the
// left and right layer, from the top and from the bottom) with the slots'
// heights, so that connected slots line up where they can, balanced and
// then checked so that no two items of a layer come closer than the gaps.
void AssignCoordinates(LayeredGraph& lg, const CoordinateSettings& settings);

} // namespace schematic
