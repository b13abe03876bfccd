#pragma once

#include "widgets/schematic/layout/LayoutGraph.h"

namespace schematic {

struct LayeringSettings {
    // Loops spanning at most this many layers are cut at a latch or
    // flip-flop output (0: no preference for sequential elements).
    int latchFeedbackLevel = 100;
    // Loops spanning at most this many layers are cut at the driver of an
    // output port (a net that leaves the module and feeds back inside).
    int outputFeedbackLevel = 2;
    bool placeIoBuffers = true;
};

// Whether a port-like node belongs in the first layer (it drives) or the last.
bool IsBorderNode(const LayoutNode& node);
bool IsFirstLayerNode(const LayoutGraph& graph, int node);

// Assigns every node its layer: feedback loops broken (preferring to cut
// them where a sequential element or an output driver drives), longest
// path from the inputs, ports entering on the first layer and leaving on
// the last, nodes without inputs moved next to their readers, supply
// symbols beside the pin they feed. Empty layers are dropped. Returns the
// number of layers.
int AssignLayers(LayoutGraph& graph, const LayeringSettings& settings);

} // namespace schematic
