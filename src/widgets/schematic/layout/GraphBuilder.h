#pragma once

#include "widgets/schematic/layout/LayoutGraph.h"
#include "widgets/schematic/layout/TextMeasure.h"
#include "widgets/schematic/model/Module.h"

#include <QHash>
#include <functional>

namespace schematic {

// What the graph of one scope is built from.
struct GraphInput {
    const Module* module = nullptr;
    int scope = -1; // -1: the module; else the open box whose inside is laid out
    GeometrySettings geometry;
    const Properties* properties = nullptr; // the show flags of the texts instances show
    int largeNet = 0;                       // nets with more ports are drawn as named stubs; 0: never
    bool powerGround = true;
    bool pinPermute = false; // inputs of logic gates may swap places
    // The drawn form of an instance (open boxes are sized by their insides).
    std::function<std::shared_ptr<const SymbolGeometry>(int instance)> geometryOf;
};

// The layout graph of one scope: a node per instance and port (the pins of
// the open box when laying out its inside), layout nets with buses found
// from bus pins that carry the same nets, rippers where members leave or
// join a bus, and supply symbols for nets driven by a constant.
LayoutGraph BuildLayoutGraph(const GraphInput& input);

// Shapes of the nodes the builder makes itself.
std::shared_ptr<const SymbolGeometry> PortGeometry(const QString& label, PinDirection direction, bool bus,
                                                   int fontSize, const TextMeasure& measure);
std::shared_ptr<const SymbolGeometry> SupplyGeometry(Supply supply, PinSide side);
std::shared_ptr<const SymbolGeometry> RipperGeometry(const QStringList& memberLabels, bool split, int pitch,
                                                     const TextMeasure& measure);
// A member tapped off a bus (named), and a constant driving a bus.
std::shared_ptr<const SymbolGeometry> TapGeometry(const QString& label, int width,
                                                  const TextMeasure& measure);
std::shared_ptr<const SymbolGeometry> ConstantGeometry(const QString& value, int fontSize,
                                                       const TextMeasure& measure);
std::shared_ptr<const SymbolGeometry> OffPageGeometry(const QString& label, bool incoming, bool bus,
                                                      int fontSize, const TextMeasure& measure);

// The text a port bus shows: its name with the range of its members.
QString PortBusLabel(const PortBus& bus);

} // namespace schematic
