#pragma once

#include "widgets/schematic/layout/LayoutGraph.h"

#include <QHash>
#include <QLine>
#include <QRect>
#include <QString>
#include <QVector>
#include <memory>

namespace schematic {

// A placed symbol: an instance, a port, a ripper, a supply symbol or an
// off-page connector (and the inner side of an open box's pin).
struct DrawnSymbol {
    NodeKind kind = NodeKind::Instance;
    int ref = -1;
    int scope = -1; // the open box it is drawn in, -1 at the top
    std::shared_ptr<const SymbolGeometry> geometry;
    QPoint origin;
    QRect bounds;  // absolute
    QRect body;    // absolute
    int wire = -1; // supply symbols, rippers and connectors: the wire they belong to
};

// The model objects one wire stands for, and its ends for segment ids.
struct WireNet {
    QVector<int> nets; // model nets (a bus: its members)
    bool bus = false;
    int bundle = -1;
    int scope = -1;
    bool large = false;
    struct End {
        int symbol = -1; // drawn symbol
        int pin = -1;    // pin of its geometry
        QPoint at;
    };
    End source;
    QVector<End> sinks;
};

struct DrawnWire {
    QLine line; // horizontal or vertical
    int wire = -1;
};

struct DrawnDot {
    QPoint at;
    int wire = -1;
};

// A net drawn as a named stub at a pin (nets with very many pins).
struct DrawnFlag {
    QPoint pin;
    QPoint end;
    int wire = -1;
};

struct DrawnLabel {
    QString text;
    QPoint at; // lower left corner
    int size = 10;
    int wire = -1;
};

// One page: what it shows and its frame.
struct Sheet {
    int number = 1;
    QRect frame;
    QRect content;
    QVector<DrawnSymbol> symbols;
    QVector<WireNet> wireNets;
    QVector<DrawnWire> wires;
    QVector<DrawnDot> dots;
    QVector<DrawnFlag> flags;
    QVector<DrawnLabel> labels;
};

struct LayoutStats {
    // Milliseconds spent in each step, summed over every graph laid out.
    double graphMs = 0, layerMs = 0, orderMs = 0, coordinateMs = 0, routeMs = 0;
    long long crossings = 0; // between adjacent layers of the whole drawing
    bool routingConstraintsBroken = false;
};

// Where the nodes of a module's whole drawing stood (their heights in their
// layers), by NodeKey: a later incremental layout keeps their order.
using LayoutMemory = QHash<quint64, int>;
inline quint64 NodeKey(NodeKind kind, int ref) {
    return (static_cast<quint64>(kind) << 32) | static_cast<quint32>(ref);
}

struct Drawing {
    QVector<Sheet> pages;
    bool hasUnsplit = false;
    Sheet unsplit; // the whole module on one sheet, when split into pages
    LayoutStats stats;
    LayoutMemory memory;
};

} // namespace schematic
