#pragma once

#include "widgets/schematic/layout/SymbolGeometry.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <memory>

namespace schematic {

// What a node of the layout stands for.
enum class NodeKind {
    Instance, // ref: instance
    Port,     // ref: port
    PortBus,  // ref: port bus
    HierPort, // ref: pin of the open box being laid out (its inner side)
    Ripper,   // ref: bus layout net; joins members into a bus, or (tap) takes one member off it
    Supply,   // ref: model net driven by a constant
    OffPage,  // ref: layout net continued on another page
};

struct LayoutPort {
    int node = -1;
    PinSide side = PinSide::Left;
    QPoint offset; // connection point relative to the node's origin
    bool bus = false;
    bool drives = false;
    int pin = -1;    // symbol pin (instances), member index (rippers)
    int member = -1; // bus member of a pin
};

struct LayoutNode {
    NodeKind kind = NodeKind::Instance;
    int ref = -1;
    std::shared_ptr<const SymbolGeometry> geometry;
    QRect box; // everything drawn, relative to the origin
    QVector<int> ports;
    bool sequential = false;
    bool ioBuffer = false;
    bool fixedOrder = false; // ports of an open box keep their declared order
    bool tap = false;        // a ripper taking one member off a bus for one reader
    bool permutable = false; // inputs are interchangeable (Pinpermute): any input may take any input's place
    int order = 0;           // the declared order of fixed nodes
    // Results.
    int layer = -1;
    QPoint origin;
};

// One wire of the drawing: a net, or a bus of nets, from its driving port
// to the ports it feeds.
struct LayoutNet {
    int source = -1; // driving port, -1 when nothing drives it
    QVector<int> sinks;
    bool bus = false;
    QVector<int> nets; // model nets: one, or the bus members in order
    int bundle = -1;
    bool large = false; // drawn as named stubs at each port, not wired
    bool supply = false;
};

struct LayoutGraph {
    QVector<LayoutNode> nodes;
    QVector<LayoutPort> ports;
    QVector<LayoutNet> nets;
    QVector<int> portNet; // layout net of each port, -1 when unconnected

    int AddNode(LayoutNode node) {
        nodes << std::move(node);
        return static_cast<int>(nodes.size() - 1);
    }
    int AddPort(LayoutPort port) {
        ports << port;
        nodes[port.node].ports << static_cast<int>(ports.size() - 1);
        portNet << -1;
        return static_cast<int>(ports.size() - 1);
    }
    int AddNet(LayoutNet net) {
        const int index = static_cast<int>(nets.size());
        if (net.source >= 0)
            portNet[net.source] = index;
        for (int sink : net.sinks)
            portNet[sink] = index;
        nets << std::move(net);
        return index;
    }
    // Every port of the net, the source first.
    QVector<int> NetPorts(int net) const {
        QVector<int> ports;
        if (nets[net].source >= 0)
            ports << nets[net].source;
        ports << nets[net].sinks;
        return ports;
    }
};

} // namespace schematic
