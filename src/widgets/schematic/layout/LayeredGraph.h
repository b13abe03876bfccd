#pragma once

#include "widgets/schematic/layout/LayoutGraph.h"

namespace schematic {

// A node or a wire passing through a layer.
struct Item {
    int node = -1; // layout node; -1 for a wire passing through
    int net = -1;  // the layout net of a passing wire
    int layer = 0;
    int height = 0;
    int width = 0;
    int top = 0;       // result: y of the item's top edge
    int boxOffset = 0; // node items: item top minus the node box's top (room for routed top pins)
    int firstSlot = 0; // the item's slots: its left ones, then its right ones, each by height
    int leftSlots = 0;
    int rightSlots = 0;
    bool permutable = false; // its left slots may trade their nets
};

// Where a net meets a channel: a point on the left or right edge of an item.
struct Slot {
    int item = -1;
    int offset = 0; // below the item's top
    int net = -1;
    bool right = false;
    int port = -1; // layout port, -1 for the ends of a passing wire
    int home = -1; // the port this slot was made for (pins may trade places)
};

// A connection across a channel between a right slot of layer c and a left
// slot of layer c + 1 (a spanning tree of each net in each channel).
struct ChannelEdge {
    int from = -1; // slot on the left of the channel
    int to = -1;   // slot on the right of the channel
    int net = -1;
};

// The graph of a layout in layers: items with slots, channels between
// layers (channel c lies right of layer c; -1 left of layer 0).
struct LayeredGraph {
    int layerCount = 0;
    QVector<Item> items;
    QVector<Slot> slotList;
    QVector<ChannelEdge> edges;
    QVector<QVector<int>> layers; // items of each layer, in order
    QVector<int> portSlot;        // slot of each layout port, -1 when none

    int Channel(const Slot& slot) const { return items[slot.item].layer - (slot.right ? 0 : 1); }
    // Edges reaching each item from the left and from the right.
    QVector<QVector<int>> leftEdges, rightEdges;
};

// Moves the pins of nodes whose inputs traded slots to those slots: their
// ports and a copy of their drawn form.
void ApplyPinPermutations(LayoutGraph& graph, const LayeredGraph& lg);

// Items, slots and edges of a layered layout graph. Top and bottom pins
// are routed round their node into the channel before (inputs) or after
// (outputs) it; `grid` spaces those detours.
LayeredGraph BuildLayeredGraph(const LayoutGraph& graph, int layerCount, int grid);

} // namespace schematic
