#pragma once

#include "widgets/schematic/layout/Drawing.h"
#include "widgets/schematic/layout/LayeredGraph.h"
#include "widgets/schematic/model/Module.h"
#include "widgets/schematic/model/Properties.h"

namespace schematic {

struct DrawingSettings {
    int grid = 10;
    int netFont = 12;
    int busFont = 12;
    const Properties* properties = nullptr; // what the symbols show, and the font
};

// Turns a layered graph with its order and heights into a sheet: columns
// for the layers, channels routed between them (their widths from the
// tracks they need), symbols placed, wires, junction dots, stubs of large
// nets and net names where they fit clear of every other text and symbol.
// Sets every node's origin. Its symbols lie in `scope` (-1 at the top, else
// the open box).
Sheet BuildSheet(const Module& module, LayoutGraph& graph, const LayeredGraph& lg,
                 const DrawingSettings& settings, int scope, bool* constraintsBroken);

// The name a wire shows: its bundle's or net's @name, else its name; a bus
// without a bundle shows its first and last member.
QString WireLabel(const Module& module, const WireNet& wire);
// The same for the wire a layout net becomes.
QString WireLabel(const Module& module, const LayoutNet& net);

// Junctions: where three or more segments of one wire meet.
QVector<QPoint> JunctionPoints(const QVector<QLine>& segments);

} // namespace schematic
