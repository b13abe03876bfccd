/*
 * Turns one scope of a module into a layout graph: nodes with boxes and ports, and nets that join
 * those ports. The Builder first adds nodes for instances and for the scope's own ports, noting
 * which model object each stands for. It then finds the layout ports each model net reaches,
 * groups bus pins by the nets they carry, and makes buses and the remaining single nets from that.
 * Later stages read tables filled by earlier ones, so the order in Build matters. The functions at
 * the end make symbol shapes, whose pins become a node's ports in the same order.
 */
#include "widgets/schematic/layout/GraphBuilder.h"

#include "widgets/schematic/layout/DrawingBuilder.h"
#include "widgets/schematic/layout/SheetTexts.h"

#include <QSet>
#include <cmath>

namespace schematic {

namespace {

// Length of the wire between a supply's connection and its symbol. The body boxes in
// SupplyGeometry hold for lengths of 8 or more, half the width of the widest ground bar; with a
// shorter wire the bar would pass the connection and leave the box.
constexpr int kSupplyWire = 10;

// What a terminal resolves to. Port -1 means nothing was reached; member -1 means the port as a
// whole, otherwise it is the position within a bus port and the index into that port's signature.
struct Membership {
    int port = -1;
    int member = -1;
};

// Where the nets of one model net meet the layout: ports wired as they are
// and bus members.
struct NetUse {
    // Holds a port once however many terminals reach it, so a net is not wired twice to the same
    // port.
    QVector<int> plain;
    // Holds one entry per terminal, so a net on two members of a bus appears twice.
    QVector<Membership> members;
};

std::shared_ptr<SymbolGeometry> NewGeometry() {
    return std::make_shared<SymbolGeometry>();
}

// `drives` is copied to the layout port and later decides whether that port can be the source of a
// bus and how DriverRank orders it on a single net.
GeomPin GeometryPin(QPoint end, PinSide side, bool bus, bool drives) {
    GeomPin pin;
    pin.end = pin.attach = end;
    pin.side = side;
    pin.bus = bus;
    pin.drives = drives;
    return pin;
}

// Bounds of a connector, ripper or constant: its body and its texts.
void WithLabelBounds(SymbolGeometry& geom, const TextMeasure& measure) {
    // Call this after the body is set and the texts are added: it overwrites the bounds, starting
    // from the body. toAlignedRect rounds outward, so a text of fractional width is still covered.
    geom.bounds = geom.body;
    for (const GeomText& text : geom.texts)
        geom.bounds =
            geom.bounds.united(measure.Box(text.text, text.pos, text.anchor, text.size).toAlignedRect());
}

class Builder {
public:
    // Keeps references into the input and its module, so both must outlive the Builder.
    explicit Builder(const GraphInput& input)
        : in_(input), m_(*input.module), measure_(input.geometry.measure) {}

    // Buses come before single nets because they settle which nets are already drawn as taps and
    // which gain ripper inputs. Flags come last, as they need the finished nets with their large
    // marks. The graph is moved out at the end, so a Builder can build only once.
    LayoutGraph Build() {
        AddInstances();
        if (in_.scope < 0)
            AddModulePorts();
        else
            AddHierPorts();
        CollectUses();
        BuildBuses();
        BuildScalarNets();
        ReserveFlags();
        return std::move(g_);
    }

private:
    // Makes one port per pin of the geometry, in pin order. Other methods count on this: Reach
    // indexes an instance's ports by pin number, and rippers and taps have their bus end at port
    // 0.
    int AddNodeWithGeometry(NodeKind kind, int ref, std::shared_ptr<const SymbolGeometry> geometry) {
        LayoutNode node;
        node.kind = kind;
        node.ref = ref;
        node.box = geometry->bounds;
        node.geometry = std::move(geometry);
        const int index = g_.AddNode(std::move(node));
        // The local node has been moved from by now, so the pins are read through the node in the
        // graph.
        for (const GeomPin& pin : g_.nodes[index].geometry->pins) {
            LayoutPort port;
            port.node = index;
            port.side = pin.side;
            port.offset = pin.end;
            port.bus = pin.bus;
            port.drives = pin.drives;
            port.pin = static_cast<int>(g_.nodes[index].ports.size());
            g_.AddPort(port);
        }
        return index;
    }

    void AddInstances() {
        const QVector<Instance>& instances = m_.Instances();
        for (int i = 0; i < instances.size(); ++i) {
            if (instances[i].removed || instances[i].parent != in_.scope)
                continue;
            const int node = AddNodeWithGeometry(NodeKind::Instance, i, in_.geometryOf(i));
            ReserveAttributes(g_.nodes[node]);
            const Symbol& symbol = m_.SymbolOf(i);
            g_.nodes[node].sequential = symbol.placeLatch;
            g_.nodes[node].ioBuffer = symbol.placeIoBuffer;
            g_.nodes[node].permutable = in_.pinPermute && IsLogicGate(symbol.type);
            instanceNode_.insert(i, node);
        }
    }

    // An instance's name and attributes differ from those of other
    // instances of its symbol: its node holds what it shows.
    void ReserveAttributes(LayoutNode& node) const {
        // Only the node's box grows; the geometry belongs to the symbol and stays as it is. Empty
        // texts take no room, and invisible ones count only when the property has them shown.
        const bool invisibles = in_.properties->Flag(PropertyId::Showinvisibles);
        for (const GeomText& text : node.geometry->texts) {
            if (text.role != TextRole::Attribute || (text.invisible && !invisibles))
                continue;
            const QString shown = ShownText(m_, *in_.properties, NodeKind::Instance, node.ref, text);
            if (!shown.isEmpty())
                node.box =
                    node.box.united(measure_.Box(shown, text.pos, text.anchor, text.size).toAlignedRect());
        }
    }

    void AddModulePorts() {
        const QVector<Port>& ports = m_.Ports();
        for (int p = 0; p < ports.size(); ++p) {
            // A member of a port bus gets no node of its own. Reach sends it to the node of its
            // bus, together with its member number.
            if (ports[p].removed || ports[p].bus >= 0)
                continue;
            portNode_.insert(p, AddNodeWithGeometry(NodeKind::Port, p,
                                                    PortGeometry(PortLabel(ports[p]), ports[p].direction,
                                                                 false, in_.geometry.pinFont + 2, measure_)));
        }
        const QVector<PortBus>& buses = m_.PortBuses();
        for (int b = 0; b < buses.size(); ++b) {
            if (buses[b].removed)
                continue;
            QString label = buses[b].attrs.value(QStringLiteral("@name"));
            if (label.isEmpty())
                label = PortBusLabel(buses[b]);
            portBusNode_.insert(b, AddNodeWithGeometry(NodeKind::PortBus, b,
                                                       PortGeometry(label, buses[b].direction, true,
                                                                    in_.geometry.pinFont + 2, measure_)));
        }
    }

    static QString PortLabel(const Port& port) {
        const QString label = port.attrs.value(QStringLiteral("@name"));
        return label.isEmpty() ? port.name : label;
    }

    // The inside of an open box: one node per pin of the box, in order.
    void AddHierPorts() {
        const Symbol& symbol = m_.SymbolOf(in_.scope);
        int left = 0, right = 0;
        for (int p = 0; p < symbol.pins.size(); ++p) {
            const SymbolPin& pin = symbol.pins[p];
            const PinSide side = EffectiveSide(pin);
            // Seen from inside, a pin on the left or top edge brings its net in, so its node
            // drives and faces right. Pins on the other sides take a net out: their nodes read and
            // face left.
            const bool entering = side == PinSide::Left || side == PinSide::Top || side == PinSide::Unknown;
            auto geom = NewGeometry();
            geom->pins << GeometryPin(QPoint(0, 0), entering ? PinSide::Right : PinSide::Left, pin.bus,
                                      entering);
            // As tall as a pin's pitch less the gap, so box pins keep their pitch.
            const int half = std::max(1, (in_.geometry.pinGrid - in_.geometry.grid) / 2);
            // With a pinGrid of 20 and a grid of 10, half is 5 and the box runs from y -5 to 5, a
            // height of 11, because QRect counts both end rows. The minimum of 1 keeps some height
            // when the two grids are nearly equal.
            geom->body = geom->bounds = QRect(0, -half, 1, 2 * half + 1);
            const int node = AddNodeWithGeometry(NodeKind::HierPort, p, geom);
            g_.nodes[node].fixedOrder = true;
            // The two sides are numbered separately, each from 0, in the order of the symbol's
            // pins.
            g_.nodes[node].order = entering ? left++ : right++;
            // This geometry has a single pin, so the port was given pin 0; it must carry the
            // symbol's pin number instead.
            g_.ports[g_.nodes[node].ports[0]].pin = p;
            hierPinPort_.insert(p, g_.nodes[node].ports[0]);
        }
    }

    // The layout port and member a terminal reaches, or port -1 when it
    // lies outside this scope.
    Membership Reach(const Terminal& terminal) const {
        // The maps hold only objects that were given a node in this scope, so a failed lookup is
        // what marks a terminal as lying outside.
        switch (terminal.kind) {
        case TerminalKind::Port: {
            const Port& port = m_.Ports()[terminal.object];
            if (port.bus >= 0) {
                const int node = portBusNode_.value(port.bus, -1);
                return node < 0 ? Membership{} : Membership{g_.nodes[node].ports[0], port.member};
            }
            const int node = portNode_.value(terminal.object, -1);
            return node < 0 ? Membership{} : Membership{g_.nodes[node].ports[0], -1};
        }
        case TerminalKind::Pin: {
            const int node = instanceNode_.value(terminal.object, -1);
            // A pin number past the ports that the geometry supplied counts as not reached.
            if (node < 0 || terminal.pin >= g_.nodes[node].ports.size())
                return {};
            return {g_.nodes[node].ports[terminal.pin], terminal.member};
        }
        case TerminalKind::HierPin:
            // Only the open box itself has nodes for its pins here; those of other boxes are not
            // part of its inside.
            if (terminal.object != in_.scope)
                return {};
            return {hierPinPort_.value(terminal.pin, -1), terminal.member};
        }
        return {};
    }

    // The width comes from the model, not from the nets found, so that members without a net still
    // get a place in the signature. For an instance this needs the port's pin to be the symbol's
    // pin number. Node kinds without members give 0.
    int MemberCount(int port) const {
        const LayoutNode& node = g_.nodes[g_.ports[port].node];
        switch (node.kind) {
        case NodeKind::PortBus:
            return static_cast<int>(m_.PortBuses()[node.ref].members.size());
        case NodeKind::HierPort:
            return static_cast<int>(m_.SymbolOf(in_.scope).pins[node.ref].members.size());
        case NodeKind::Instance:
            return static_cast<int>(m_.SymbolOf(node.ref).pins[g_.ports[port].pin].members.size());
        default:
            return 0;
        }
    }

    void CollectUses() {
        const QVector<Net>& nets = m_.Nets();
        // Sized for all model nets so that it can be indexed by net number; skipped nets keep
        // empty entries.
        uses_.resize(nets.size());
        for (int n = 0; n < nets.size(); ++n) {
            if (nets[n].removed || nets[n].scope != in_.scope)
                continue;
            for (const Terminal& terminal : nets[n].terminals) {
                const Membership reached = Reach(terminal);
                if (reached.port < 0)
                    continue;
                // A member number means something only on a bus port; on a scalar port the
                // terminal is a plain use.
                const bool member = reached.member >= 0 && g_.ports[reached.port].bus;
                if (!member) {
                    if (!uses_[n].plain.contains(reached.port))
                        uses_[n].plain << reached.port;
                    continue;
                }
                uses_[n].members << reached;
                // The first net to reach a bus port creates its signature, filled with -1. A port
                // of three members with net 5 on member 0 and net 7 on member 2 ends up as [5, -1,
                // 7].
                QVector<int>& signature = signatures_[reached.port];
                if (signature.isEmpty()) {
                    signature.fill(-1, MemberCount(reached.port));
                    busPorts_ << reached.port;
                }
                if (reached.member < signature.size())
                    signature[reached.member] = n;
            }
        }
        // Ports were met in the order of the nets. Sorting makes the numbering of groups, and
        // which driver comes first in a group, follow the port index instead.
        std::sort(busPorts_.begin(), busPorts_.end());
    }

    // Bus pins carrying the same nets in the same order form one bus. A bus
    // with a driving pin feeds the others; its members are tapped off where
    // other pins read them. A bus without one is joined from its members,
    // is a slice of another bus, or is a constant.
    void BuildBuses() {
        // The whole signature is the key, so order and gaps count: two ports with [4, 5] share a
        // group, while one with [5, 4] gets its own.
        QHash<QVector<int>, int> groupOf;
        for (int port : busPorts_) {
            const QVector<int>& signature = signatures_[port];
            auto found = groupOf.find(signature);
            if (found == groupOf.end()) {
                found = groupOf.insert(signature, static_cast<int>(groups_.size()));
                groups_.append(Group());
            }
            groups_[*found].ports << port;
            groupOfPort_.insert(port, *found);
        }
        // SliceOf looks at the drivers of other groups, so this loop must finish for all groups
        // before the first slice is sought.
        for (Group& group : groups_)
            for (int port : group.ports)
                if (g_.ports[port].drives)
                    group.drivers << port;
        for (int g = 0; g < groups_.size(); ++g)
            if (groups_[g].drivers.isEmpty())
                groups_[g].sliceOf = SliceOf(g);
        // Joined buses go before driven ones because they fill joinSinks_. A member of a driven
        // bus may feed an input of a join ripper, and BuildDrivenBus must see that input to tap
        // the member off for it.
        for (int g = 0; g < groups_.size(); ++g)
            if (groups_[g].drivers.isEmpty() && groups_[g].sliceOf < 0)
                BuildJoinedBus(g);
        for (int g = 0; g < groups_.size(); ++g)
            if (!groups_[g].drivers.isEmpty())
                BuildDrivenBus(g);
    }

    // Bus ports with the same signature, so the signature of the front port stands for the whole
    // group.
    struct Group {
        QVector<int> ports;
        QVector<int> drivers;
        int sliceOf = -1; // the driven group whose consecutive members this one reads
    };

    // Gaps are dropped, so a position in the result is not a member number: [5, -1, 7] gives [5,
    // 7].
    QVector<int> Nets(int group) const {
        QVector<int> nets;
        for (int net : signatures_[groups_[group].ports.front()])
            if (net >= 0)
                nets << net;
        return nets;
    }

    // The driven group whose members m..m+k this group carries in order, or -1.
    int SliceOf(int group) const {
        // Each net is looked up among the members of driven groups, and all must lie in one group
        // at rising, adjacent positions. Beside a driven bus [10, 11, 12, 13], the group [11, 12]
        // is found at 1 and 2 and is a slice; [12, 11] starts at 2, then finds 1 where 3 is
        // needed, and gives -1.
        const QVector<int>& signature = signatures_[groups_[group].ports.front()];
        int source = -1, last = -1;
        for (int net : signature) {
            // A slice has no gaps; a group with an unconnected member is joined from its members
            // instead.
            if (net < 0)
                return -1;
            int found = -1, position = -1;
            for (const Membership& use : uses_[net].members) {
                const int other = groupOfPort_.value(use.port, -1);
                if (other >= 0 && other != group && !groups_[other].drivers.isEmpty()) {
                    found = other;
                    position = use.member;
                }
            }
            if (found < 0 || (source >= 0 && (found != source || position != last + 1)))
                return -1;
            source = found;
            last = position;
        }
        return source;
    }

    bool IsSliceOf(int port, int group) const {
        const int other = groupOfPort_.value(port, -1);
        return other >= 0 && groups_[other].sliceOf == group;
    }

    // The pins a member of a driven bus feeds besides bus pins of its bus
    // and of slices of it.
    QVector<int> OutsideReaders(int net) const {
        QVector<int> readers = uses_[net].plain;
        readers << joinSinks_.value(net);
        return readers;
    }

    // Adds only the node. `bus` is the index of a layout net that does not exist yet;
    // BuildDrivenBus wires port 0 to that bus and port 1 to the reader.
    int AddTap(int bus, int net) {
        const QString label = WireLabelOfNet(net);
        const int node =
            AddNodeWithGeometry(NodeKind::Ripper, bus, TapGeometry(label, 2 * in_.geometry.grid, measure_));
        g_.nodes[node].tap = true;
        return node;
    }

    QString WireLabelOfNet(int net) const {
        const Net& n = m_.Nets()[net];
        const QString label = n.attrs.value(QStringLiteral("@name"));
        return label.isEmpty() ? n.name : label;
    }

    // The bundle shared by all nets, or -1. The start value -2 means no net seen yet, which keeps
    // it apart from -1, a net without a bundle: bundles 3, 3 give 3, while 3, 4 or 3, -1 give -1,
    // as does an empty list.
    static int CommonBundle(const Module& module, const QVector<int>& nets) {
        int bundle = -2;
        for (int net : nets) {
            const int b = module.Nets()[net].bundle;
            if (bundle == -2)
                bundle = b;
            else if (bundle != b)
                return -1;
        }
        return bundle < 0 ? -1 : bundle;
    }

    // The bus of a group: its nets, and its bundle when they all share one.
    LayoutNet BusNet(int g) const {
        LayoutNet bus;
        bus.bus = true;
        bus.nets = Nets(g);
        bus.bundle = CommonBundle(m_, bus.nets);
        return bus;
    }

    void BuildDrivenBus(int g) {
        const Group& group = groups_[g];
        const QVector<int>& signature = signatures_[group.ports.front()];
        LayoutNet bus = BusNet(g);
        // The ports of a group are in rising order, so the driver with the lowest port index
        // becomes the source; further drivers are wired as sinks.
        bus.source = group.drivers.front();
        for (int port : group.ports)
            if (port != bus.source)
                bus.sinks << port;
        // A slice gets no net of its own: its ports hang on the whole bus.
        for (int other = 0; other < groups_.size(); ++other)
            if (groups_[other].sliceOf == g)
                bus.sinks << groups_[other].ports;
        // The taps refer to the bus by this index, so the bus must be the next net added. That is
        // why the branches wait in `taps` until the bus is in the graph.
        const int busIndex = static_cast<int>(g_.nets.size());
        QVector<LayoutNet> taps;
        for (int net : signature) {
            // A net that sits on two members, or was handled with an earlier driven bus, gets its
            // taps only once.
            if (net < 0 || tapped_.contains(net))
                continue;
            // Marked even when nothing outside the bus reads it, so that BuildScalarNets leaves
            // the net alone.
            tapped_.insert(net);
            // One tap and one branch per reader: a member with two outside readers leaves the bus
            // in two places.
            for (int reader : OutsideReaders(net)) {
                const int tap = AddTap(busIndex, net);
                bus.sinks << g_.nodes[tap].ports[0];
                LayoutNet branch;
                branch.nets << net;
                branch.bundle = m_.Nets()[net].bundle;
                branch.source = g_.nodes[tap].ports[1];
                branch.sinks << reader;
                taps << branch;
            }
        }
        // Each tap adds a sink, so when there are none no tap node has been made either, and
        // leaving here strands nothing in the graph.
        if (bus.sinks.isEmpty())
            return;
        g_.AddNet(bus);
        for (const LayoutNet& branch : taps)
            g_.AddNet(branch);
    }

    void BuildJoinedBus(int g) {
        const Group& group = groups_[g];
        const QVector<int>& signature = signatures_[group.ports.front()];
        LayoutNet bus = BusNet(g);
        if (bus.nets.isEmpty())
            return;
        bus.sinks = group.ports;
        // A bus of supplies only is one constant symbol, not a ripper. Leaving before joinSinks_
        // is touched keeps its supply nets from also being wired to ripper inputs.
        if (AllSupplies(signature)) {
            const int node = AddNodeWithGeometry(
                NodeKind::Supply, bus.nets.front(),
                ConstantGeometry(ConstantText(signature), in_.geometry.pinFont, measure_));
            bus.source = g_.nodes[node].ports[0];
            bus.supply = true;
            g_.AddNet(bus);
            return;
        }
        // Only connected members get a ripper input, labelled with their real number: [5, -1, 7]
        // gives inputs [0] and [2].
        QVector<int> joined;
        for (int m = 0; m < signature.size(); ++m)
            if (signature[m] >= 0)
                joined << m;
        QStringList labels;
        for (int m : joined)
            labels << u'[' + QString::number(m) + u']';
        // The ripper refers to its bus by the index the bus takes when added below, so no other
        // net may be added in between.
        const int ripper =
            AddNodeWithGeometry(NodeKind::Ripper, static_cast<int>(g_.nets.size()),
                                RipperGeometry(labels, false, 2 * in_.geometry.grid, measure_));
        const QVector<int>& ports = g_.nodes[ripper].ports;
        // Port 0 is the bus end, so input i is port i + 1. Its pin becomes the member number, and
        // the port is noted as a reader of its net, to be wired later by BuildDrivenBus,
        // BuildScalarNets or AddSupply.
        for (int i = 0; i < joined.size(); ++i) {
            g_.ports[ports[i + 1]].pin = joined[i];
            joinSinks_[signature[joined[i]]] << ports[i + 1];
        }
        bus.source = ports[0];
        g_.AddNet(bus);
    }

    // Unconnected members do not prevent a constant; ConstantText shows them as x.
    bool AllSupplies(const QVector<int>& signature) const {
        for (int net : signature)
            if (net >= 0 && m_.Nets()[net].supply == Supply::None)
                return false;
        return true;
    }

    // The value of a constant bus, most significant member first.
    QString ConstantText(const QVector<int>& signature) const {
        QString bits;
        for (int m = static_cast<int>(signature.size()) - 1; m >= 0; --m)
            bits += signature[m] < 0 ? u'x' : m_.Nets()[signature[m]].supply == Supply::Power ? u'1' : u'0';
        // Power, ground, power, ground on members 0 to 3 give the bits 0101 and the text 4'h5.
        // Fewer than four members stay binary, as in 3'b101, and so does a value with an x, since
        // a hex digit stands for four bits and cannot show one unknown.
        const int width = static_cast<int>(bits.size());
        if (bits.contains(u'x') || width < 4)
            return QString::number(width) + QStringLiteral("'b") + bits;
        bool ok = false;
        const qulonglong value = bits.right(64).toULongLong(&ok, 2);
        return QString::number(width) + QStringLiteral("'h") + QString::number(value, 16).toUpper();
    }

    // Outputs before inouts before anything else.
    int DriverRank(int port) const {
        // A port that does not drive ranks last whatever its direction. Inout is looked up only
        // for instance pins, so a driving port of another kind of node ranks with the outputs.
        if (!g_.ports[port].drives)
            return 2;
        const LayoutNode& node = g_.nodes[g_.ports[port].node];
        if (node.kind == NodeKind::Instance &&
            m_.SymbolOf(node.ref).pins[g_.ports[port].pin].direction == PinDirection::Inout)
            return 1;
        return 0;
    }

    void BuildScalarNets() {
        const QVector<Net>& nets = m_.Nets();
        for (int n = 0; n < nets.size(); ++n) {
            if (nets[n].removed || nets[n].scope != in_.scope)
                continue;
            // The taps of a driven bus already connect this net's readers; a net of its own would
            // wire them a second time.
            if (tapped_.contains(n))
                continue;
            QVector<int> ports = uses_[n].plain;
            ports << joinSinks_.value(n);
            // Comes before the test for two ports because a supply net with a single pin still
            // needs its symbol.
            if (nets[n].supply != Supply::None) {
                AddSupply(n, ports);
                continue;
            }
            if (ports.size() < 2)
                continue;
            // Lower rank wins, and the strict comparison keeps the earlier port on a tie. Ranks 2,
            // 1, 0, 0 pick index 2 as the source and leave the others as sinks.
            int best = 0;
            for (int i = 1; i < ports.size(); ++i)
                if (DriverRank(ports[i]) < DriverRank(ports[best]))
                    best = i;
            LayoutNet net;
            net.nets << n;
            net.bundle = nets[n].bundle;
            net.source = ports[best];
            for (int i = 0; i < ports.size(); ++i)
                if (i != best)
                    net.sinks << ports[i];
            // The source counts too: with a limit of 20, a net of 21 ports is large and one of 20
            // is not. A limit of 0 or less turns this off.
            net.large = in_.largeNet > 0 && ports.size() > in_.largeNet;
            g_.AddNet(net);
        }
    }

    // A net too large to wire is a named stub at each of its pins: the
    // pin's node holds it.
    void ReserveFlags() {
        const int size = in_.properties->Int(PropertyId::Netfontsize);
        for (int n = 0; n < g_.nets.size(); ++n) {
            if (!g_.nets[n].large)
                continue;
            const QString label = WireLabel(m_, g_.nets[n]);
            for (int port : g_.NetPorts(n)) {
                const LayoutPort& p = g_.ports[port];
                // The port's offset is relative to its node, as is the node's box, so flag and
                // text can be united with the box directly.
                const DrawnFlag flag{p.offset, FlagEnd(p.offset, p.side, in_.geometry.grid), n};
                const FlagText place = FlagTextPlace(flag);
                QRect& box = g_.nodes[p.node].box;
                // The flag may end to the left of its pin or above it; normalized keeps the
                // rectangle valid for united.
                box = box.united(QRect(flag.pin, flag.end).normalized())
                          .united(measure_.Box(label, place.at, place.anchor, size).toAlignedRect());
            }
        }
    }

    void AddSupply(int n, const QVector<int>& ports) {
        const Supply supply = m_.Nets()[n].supply;
        if (ports.isEmpty())
            return;
        // Without powerGround one symbol feeds all pins of the net through a single wired net;
        // with it, each pin gets its own symbol and a net of two ports.
        if (!in_.powerGround) {
            const int node = AddNodeWithGeometry(NodeKind::Supply, n, SupplyGeometry(supply, PinSide::Right));
            LayoutNet net;
            net.nets << n;
            net.supply = true;
            net.source = g_.nodes[node].ports[0];
            net.sinks = ports;
            g_.AddNet(net);
            return;
        }
        for (int port : ports) {
            // The symbol's connection faces the pin: a pin on the right side of its node gets a
            // symbol connected on its left, any other pin one connected on its right.
            const bool right = g_.ports[port].side == PinSide::Right;
            const int node = AddNodeWithGeometry(
                NodeKind::Supply, n, SupplyGeometry(supply, right ? PinSide::Left : PinSide::Right));
            LayoutNet net;
            net.nets << n;
            net.supply = true;
            net.source = g_.nodes[node].ports[0];
            net.sinks << port;
            g_.AddNet(net);
        }
    }

    const GraphInput& in_;
    const Module& m_;
    const TextMeasure& measure_;
    LayoutGraph g_;
    // Model index to layout node, except hierPinPort_, which leads from a pin of the open box
    // straight to its layout port.
    QHash<int, int> instanceNode_, portNode_, portBusNode_, hierPinPort_;
    // Indexed by model net number.
    QVector<NetUse> uses_;
    QHash<int, QVector<int>> signatures_; // bus port -> model net per member
    QVector<int> busPorts_;
    QVector<Group> groups_;
    QHash<int, int> groupOfPort_;
    QHash<int, QVector<int>> joinSinks_; // join ripper inputs a net feeds
    QSet<int> tapped_;                   // nets drawn as taps off a bus
};

} // namespace

// input.module and input.properties must point to live objects for the whole call.
LayoutGraph BuildLayoutGraph(const GraphInput& input) {
    return Builder(input).Build();
}

QString PortBusLabel(const PortBus& bus) {
    // A name that already ends in a bracket keeps its own range. Otherwise the first and last
    // index are added in stored order: `data` with indices 7 down to 0 becomes `data[7:0]`.
    if (bus.memberIndex.isEmpty() || bus.name.endsWith(u']'))
        return bus.name;
    return bus.name + QStringLiteral("[%1:%2]").arg(bus.memberIndex.front()).arg(bus.memberIndex.back());
}

std::shared_ptr<const SymbolGeometry> PortGeometry(const QString& label, PinDirection direction, bool bus,
                                                   int fontSize, const TextMeasure& measure) {
    auto geom = NewGeometry();
    QPainterPath& path = geom->outline;
    // The connection is at (0, 0) in both branches, with body and label on the side away from the
    // wire. An unknown direction is drawn as an input.
    const bool entering = direction == PinDirection::Input || direction == PinDirection::Unknown;
    if (entering) {
        // An arrow whose tip is the connection; the name to its left.
        path.moveTo(-24, -6);
        path.lineTo(-6, -6);
        path.lineTo(0, 0);
        path.lineTo(-6, 6);
        path.lineTo(-24, 6);
        path.closeSubpath();
        // Covers x -24 to 0 and y -6 to 6; the sizes are one more than the distance because QRect
        // counts both ends. The label starts 4 units beyond it.
        geom->body = QRect(-24, -6, 25, 13);
        geom->pins << GeometryPin(QPoint(0, 0), PinSide::Right, bus, true);
        AddText(*geom, label, TextAnchor::CenterRight, QPoint(-28, 0), fontSize);
    } else {
        // Outputs point out of the page; inouts both ways.
        const bool inout = direction == PinDirection::Inout;
        // An output has a flat left edge from y -6 to 6. An inout starts at the connection itself
        // and slants to x 6 on both sides, which makes a second point there.
        path.moveTo(0, inout ? 0 : -6);
        if (inout)
            path.lineTo(6, -6);
        path.lineTo(18, -6);
        path.lineTo(24, 0);
        path.lineTo(18, 6);
        path.lineTo(inout ? 6 : 0, 6);
        path.closeSubpath();
        geom->body = QRect(0, -6, 25, 13);
        geom->pins << GeometryPin(QPoint(0, 0), PinSide::Left, bus, false);
        AddText(*geom, label, TextAnchor::CenterLeft, QPoint(28, 0), fontSize);
    }
    WithLabelBounds(*geom, measure);
    return geom;
}

std::shared_ptr<const SymbolGeometry> SupplyGeometry(Supply supply, PinSide side) {
    auto geom = NewGeometry();
    QPainterPath& path = geom->outline;
    const int dir = side == PinSide::Left ? -1 : 1; // the connection is on this side
    // The drawing extends away from the connection: for the left side the stem runs to +10, for
    // the right side to -10. A side other than Left is treated as right.
    const int stem = -dir * kSupplyWire;
    path.moveTo(0, 0);
    path.lineTo(stem, 0);
    if (supply == Supply::Power) {
        path.lineTo(stem, -10);
        path.moveTo(stem - 7, -10);
        path.lineTo(stem + 7, -10);
        path.lineTo(stem, -18);
        path.lineTo(stem - 7, -10);
        // With the stem at -10 the arrow head spans x -17 to -3, and the body runs from -17 to 0.
        // With the stem at +10 it runs from 0 to 17, so the connection stays on its edge.
        geom->body = QRect(std::min(0, stem - 7), -18, std::abs(stem) + 8, 19);
    } else {
        path.lineTo(stem, 10);
        path.moveTo(stem - 8, 10);
        path.lineTo(stem + 8, 10);
        path.moveTo(stem - 5, 13);
        path.lineTo(stem + 5, 13);
        path.moveTo(stem - 2, 16);
        path.lineTo(stem + 2, 16);
        geom->body = QRect(std::min(0, stem - 8), 0, std::abs(stem) + 9, 17);
    }
    geom->pins << GeometryPin(QPoint(0, 0), side == PinSide::Left ? PinSide::Left : PinSide::Right, false,
                              true);
    // There are no texts, so the body is the full extent.
    geom->bounds = geom->body;
    return geom;
}

std::shared_ptr<const SymbolGeometry> RipperGeometry(const QStringList& memberLabels, bool split, int pitch,
                                                     const TextMeasure& measure) {
    auto geom = NewGeometry();
    const int width = 2 * pitch;
    const int count = static_cast<int>(memberLabels.size());
    // Splitting puts the spine on the left with members leaving to the right; joining mirrors
    // this. The bus pin always comes first in the pin list, ahead of the members.
    const int spine = split ? 0 : width;
    // Without labels the last row is 0, so the body stays valid.
    const int last = std::max(0, count - 1) * pitch;
    geom->fill.moveTo(spine, -5);
    geom->fill.lineTo(spine, last);
    geom->pins << GeometryPin(QPoint(spine, 0), split ? PinSide::Left : PinSide::Right, true, !split);
    const int tip = split ? 5 : width - 5;
    // Each member leaves the spine 5 units above its own row and slants onto it. For a join with
    // pitch 20 the width is 40, so member 1 runs from (40, 15) to (35, 20) and on to its pin at
    // (0, 20).
    for (int i = 0; i < count; ++i) {
        const int y = i * pitch;
        geom->outline.moveTo(spine, y - 5);
        geom->outline.lineTo(tip, y);
        geom->outline.lineTo(split ? width : 0, y);
        AddText(*geom, memberLabels[i], split ? TextAnchor::LowerLeft : TextAnchor::LowerRight,
                QPoint(split ? tip + 2 : tip - 2, y - 1), 8);
        geom->pins << GeometryPin(QPoint(split ? width : 0, y), split ? PinSide::Right : PinSide::Left, false,
                                  split);
    }
    // Three members at pitch 20 end at y 40, so the height is 46, from -5 to 40.
    geom->body = QRect(0, -5, width + 1, last + 6);
    WithLabelBounds(*geom, measure);
    return geom;
}

std::shared_ptr<const SymbolGeometry> TapGeometry(const QString& label, int width,
                                                  const TextMeasure& measure) {
    auto geom = NewGeometry();
    // A bus end, the rip mark, and the member leaving to the right.
    geom->fill.moveTo(0, 0);
    geom->fill.lineTo(4, 0);
    geom->outline.moveTo(4, 0);
    geom->outline.lineTo(8, -4);
    geom->outline.moveTo(4, 0);
    geom->outline.lineTo(width, 0);
    // Pin order matters: BuildDrivenBus takes port 0 as the end on the bus and port 1 as the
    // source of the branch.
    geom->pins << GeometryPin(QPoint(0, 0), PinSide::Left, true, false);
    geom->pins << GeometryPin(QPoint(width, 0), PinSide::Right, false, true);
    AddText(*geom, label, TextAnchor::LowerLeft, QPoint(9, -2), 8);
    geom->body = QRect(0, -4, width + 1, 5);
    WithLabelBounds(*geom, measure);
    return geom;
}

std::shared_ptr<const SymbolGeometry> ConstantGeometry(const QString& value, int fontSize,
                                                       const TextMeasure& measure) {
    auto geom = NewGeometry();
    // The text ends at x -16, 4 units inside the edge at -12; the extra 8 leaves at least as much
    // on the left. A text 29.3 wide gives 38, so the flag runs from -50 to -12.
    const int width = static_cast<int>(std::ceil(measure.Width(value, fontSize))) + 8;
    // The value in a flag pointing at the bus it drives.
    geom->outline.moveTo(-6, 0);
    geom->outline.lineTo(-12, -7);
    geom->outline.lineTo(-12 - width, -7);
    geom->outline.lineTo(-12 - width, 7);
    geom->outline.lineTo(-12, 7);
    geom->outline.closeSubpath();
    geom->fill.moveTo(-6, 0);
    geom->fill.lineTo(0, 0);
    geom->pins << GeometryPin(QPoint(0, 0), PinSide::Right, true, true);
    AddText(*geom, value, TextAnchor::CenterRight, QPoint(-16, 0), fontSize);
    // Reaches past the flag to the connection at x 0, so the short bus line is inside the body.
    geom->body = QRect(-12 - width, -7, width + 13, 15);
    WithLabelBounds(*geom, measure);
    return geom;
}

std::shared_ptr<const SymbolGeometry> OffPageGeometry(const QString& label, bool incoming, bool bus,
                                                      int fontSize, const TextMeasure& measure) {
    auto geom = NewGeometry();
    QPainterPath& path = geom->outline;
    // Both forms connect at (0, 0) and have chevrons pointing right. The incoming one lies left of
    // its connection and drives the wire; the other lies right of it and reads.
    if (incoming) {
        // A double chevron pointing into the page; the connection on its right.
        path.moveTo(-20, -6);
        path.lineTo(-14, 0);
        path.lineTo(-20, 6);
        path.moveTo(-12, -6);
        path.lineTo(-6, 0);
        path.lineTo(-12, 6);
        path.moveTo(-6, 0);
        path.lineTo(0, 0);
        geom->body = QRect(-20, -6, 21, 13);
        geom->pins << GeometryPin(QPoint(0, 0), PinSide::Right, bus, true);
        AddText(*geom, label, TextAnchor::CenterRight, QPoint(-24, 0), fontSize);
    } else {
        path.moveTo(0, 0);
        path.lineTo(6, 0);
        path.moveTo(6, -6);
        path.lineTo(12, 0);
        path.lineTo(6, 6);
        path.moveTo(14, -6);
        path.lineTo(20, 0);
        path.lineTo(14, 6);
        geom->body = QRect(0, -6, 21, 13);
        geom->pins << GeometryPin(QPoint(0, 0), PinSide::Left, bus, false);
        AddText(*geom, label, TextAnchor::CenterLeft, QPoint(24, 0), fontSize);
    }
    WithLabelBounds(*geom, measure);
    return geom;
}

} // namespace schematic
