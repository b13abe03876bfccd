/*
 * Turns a layered graph whose item heights are already set into a finished sheet of symbols,
 * wires, junction dots, flags and names. SheetBuilder first routes the channels between the
 * layers, because the number of tracks decides how wide each channel is and so where the columns
 * stand. Symbols are then placed, and pieces of wire are gathered per net from pins, passing wires
 * and channels. Only at the end are the pieces merged, which the dots and the places for names
 * depend on. A net's index in the graph serves throughout as its wire index on the sheet.
 */
#include "widgets/schematic/layout/DrawingBuilder.h"

#include "widgets/schematic/layout/ChannelRouter.h"
#include "widgets/schematic/layout/SheetTexts.h"
#include "widgets/schematic/layout/TextMeasure.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

namespace schematic {

namespace {

// Puts the left or upper end first, which the comparisons in Merge rely on. A line of no length
// counts as horizontal.
QLine Ordered(QLine line) {
    if (line.y1() == line.y2() ? line.x1() > line.x2() : line.y1() > line.y2())
        return QLine(line.p2(), line.p1());
    return line;
}

// Collinear touching or overlapping segments of one wire become one.
QVector<QLine> Merge(QVector<QLine> lines) {
    for (QLine& line : lines)
        line = Ordered(line);
    // Horizontal lines come first, grouped by height and then by left end; vertical ones follow,
    // grouped by x and then by upper end. Lines that can be joined thus follow one another, and
    // comparing with the last merged line is enough.
    std::sort(lines.begin(), lines.end(), [](const QLine& a, const QLine& b) {
        const bool ha = a.y1() == a.y2(), hb = b.y1() == b.y2();
        if (ha != hb)
            return ha;
        if (ha)
            return a.y1() != b.y1() ? a.y1() < b.y1() : a.x1() < b.x1();
        return a.x1() != b.x1() ? a.x1() < b.x1() : a.y1() < b.y1();
    });
    QVector<QLine> merged;
    for (const QLine& line : lines) {
        if (line.p1() == line.p2())
            continue;
        if (!merged.isEmpty()) {
            QLine& last = merged.back();
            const bool horizontal = line.y1() == line.y2();
            // Touching ends count as well: 0 to 30 and 30 to 50 become 0 to 50. The maximum keeps
            // the longer end when the new line lies wholly inside the last one.
            if (horizontal && last.y1() == last.y2() && last.y1() == line.y1() && line.x1() <= last.x2()) {
                last.setP2(QPoint(std::max(last.x2(), line.x2()), last.y2()));
                continue;
            }
            if (!horizontal && last.x1() == last.x2() && last.y1() != last.y2() && last.x1() == line.x1() &&
                line.y1() <= last.y2()) {
                last.setP2(QPoint(last.x2(), std::max(last.y2(), line.y2())));
                continue;
            }
        }
        merged << line;
    }
    return merged;
}

// Rectangles already taken, each by a wire or (-1) by a text or symbol,
// hashed into square cells, so that finding what a new one would cover
// looks only at its neighbourhood.
class TakenArea {
public:
    // Stores the rectangle once and its index in each cell it touches, so a large one is found
    // from any part of it.
    void Add(const QRectF& rect, int wire = -1) {
        const int index = static_cast<int>(rects_.size());
        rects_ << rect;
        wires_ << wire;
        ForCells(rect, [&](quint64 cell) { cells_[cell] << index; });
    }
    // Whether the rectangle covers anything but the given wire.
    bool Hits(const QRectF& rect, int wire) const {
        bool hit = false;
        ForCells(rect, [&](quint64 cell) {
            // A negative wire excludes nothing, so a text or symbol then collides with everything.
            // Rectangles that merely touch do not intersect and may lie side by side.
            for (int index : cells_.value(cell))
                if ((wire < 0 || wires_[index] != wire) && rects_[index].intersects(rect))
                    hit = true;
        });
        return hit;
    }

private:
    static constexpr int kCell = 64;
    template <typename Visit> static void ForCells(const QRectF& rect, Visit visit) {
        // Rounds down so that cells stay equally large across zero: -10 falls into cell -1, not
        // into cell 0 beside 10.
        const int left = static_cast<int>(std::floor(rect.left() / kCell));
        const int right = static_cast<int>(std::floor(rect.right() / kCell));
        const int top = static_cast<int>(std::floor(rect.top() / kCell));
        const int bottom = static_cast<int>(std::floor(rect.bottom() / kCell));
        // Cell numbers can be negative, so they go through 32-bit unsigned values; otherwise the
        // sign bits of y would overwrite the half that holds x.
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y)
                visit((static_cast<quint64>(static_cast<quint32>(x)) << 32) | static_cast<quint32>(y));
    }
    QVector<QRectF> rects_;
    QVector<int> wires_;
    // Indices into rects_ and wires_, which grow together. One index can stand in several cells.
    QHash<quint64, QVector<int>> cells_;
};

// A wire's name waiting for a place: above the run that leaves its driver,
// else above one of its other horizontal runs, the longest first.
struct LabelRun {
    int net = -1;
    // Horizontal runs in the order in which they are tried.
    QVector<QLine> lines;
    QString text;
    int size = 10;
};

// Counts the runs leaving the driver too: with one of those, the three longest others are tried.
constexpr int kLabelRunsTried = 4;

// Summing both differences gives the true length only because wires run horizontally or
// vertically, so that one term is 0.
int Length(const QLine& line) {
    return std::abs(line.x2() - line.x1()) + std::abs(line.y2() - line.y1());
}

// Builds one sheet and is then spent, since Build moves the result out. Besides the sheet it
// writes the origin of each placed node back into the graph, where the wiring steps read it.
class SheetBuilder {
public:
    SheetBuilder(const Module& module, LayoutGraph& graph, const LayeredGraph& lg,
                 const DrawingSettings& settings, int scope)
        : m_(module), g_(graph), lg_(lg), s_(settings), scope_(scope),
          measure_(settings.properties ? settings.properties->Font() : QFont()) {}

    Sheet Build(bool* constraintsBroken) {
        // Each step uses what earlier ones stored: channel widths need the routes, symbols need
        // the columns, wire ends need the node origins, and lines can be added only once
        // MakeWireNets has sized their lists.
        Columns();
        RouteChannels();
        PlaceColumns();
        PlaceSymbols();
        MakeWireNets();
        PortWires();
        PassingWires();
        ChannelWires();
        Flags();
        Finish();
        if (constraintsBroken)
            *constraintsBroken = broken_;
        return std::move(sheet_);
    }

private:
    void Columns() {
        width_.fill(0, lg_.layerCount);
        for (const Item& item : lg_.items)
            width_[item.layer] = std::max(width_[item.layer], item.width);
    }

    // Channel c lies right of layer c (stored at c + 1).
    void RouteChannels() {
        // One more channel than there are layers: entry 0 lies left of the first layer and the
        // last entry right of the last layer.
        QVector<QVector<ChannelTerminal>> terminals(lg_.layerCount + 1);
        for (const Slot& slot : lg_.slotList) {
            const int channel = lg_.Channel(slot);
            // A slot on the right side of its item meets the channel at the channel's left edge,
            // hence the negation.
            terminals[channel + 1] << ChannelTerminal{lg_.items[slot.item].top + slot.offset, !slot.right,
                                                      slot.net};
        }
        routes_.resize(lg_.layerCount + 1);
        for (int c = 0; c < terminals.size(); ++c) {
            routes_[c] = RouteChannel(terminals[c], s_.grid);
            broken_ = broken_ || routes_[c].constraintsBroken;
        }
    }

    // Takes the stored index, which is one above the number of the layer to the channel's left. An
    // unused channel still keeps some distance, one grid step at the outer edges and two between
    // columns.
    int ChannelWidth(int stored) const {
        const bool used = !routes_[stored].trunks.isEmpty() || !routes_[stored].straights.isEmpty();
        if (!used)
            return stored == 0 || stored == lg_.layerCount ? s_.grid : 2 * s_.grid;
        // Tracks lie one grid step apart, with a step free at each side. On a grid of 10, three
        // tracks stand at 10, 20 and 30 in a channel 40 wide; one with straight wires only gets
        // 20.
        return std::max(2, routes_[stored].tracks + 1) * s_.grid;
    }

    // Walks from left to right, alternating channel and column, and ends with the channel right of
    // the last layer.
    void PlaceColumns() {
        channelLeft_.fill(0, lg_.layerCount + 1);
        columnLeft_.fill(0, lg_.layerCount);
        int x = 0;
        for (int layer = 0; layer < lg_.layerCount; ++layer) {
            channelLeft_[layer] = x;
            x += ChannelWidth(layer);
            columnLeft_[layer] = x;
            x += width_[layer];
        }
        channelLeft_[lg_.layerCount] = x;
    }

    int ColumnRight(int layer) const { return columnLeft_[layer] + width_[layer]; }

    void PlaceSymbols() {
        // Stays -1 for nodes that have no item in this layered graph; MakeWireNets skips those.
        symbolOfNode_.fill(-1, g_.nodes.size());
        for (const Item& item : lg_.items) {
            if (item.node < 0)
                continue;
            LayoutNode& node = g_.nodes[item.node];
            // The pins of an open box sit on the edges of the first and last column.
            int boxLeft = columnLeft_[item.layer] + (width_[item.layer] - item.width) / 2;
            // A pin that drives its net stands at the left edge of its column, any other at the
            // right edge. The first port is read unchecked, so such a node must have one.
            if (node.kind == NodeKind::HierPort)
                boxLeft = g_.ports[node.ports.front()].drives ? columnLeft_[item.layer]
                                                              : ColumnRight(item.layer) - item.width;
            // The box is given relative to the node's origin, so its own left and top are taken
            // off: a box starting at -5 that should stand at 100 puts the origin at 105.
            node.origin = QPoint(boxLeft - node.box.left(), item.top + item.boxOffset - node.box.top());
            DrawnSymbol symbol;
            symbol.kind = node.kind;
            symbol.ref = node.ref;
            symbol.scope = scope_;
            symbol.geometry = node.geometry;
            symbol.origin = node.origin;
            symbol.bounds = node.box.translated(node.origin);
            symbol.body = node.geometry->body.translated(node.origin);
            // Taken before the symbol is appended, so the size is the index it is about to get.
            symbolOfNode_[item.node] = static_cast<int>(sheet_.symbols.size());
            sheet_.symbols << symbol;
        }
    }

    WireNet::End EndOf(int port) const {
        const LayoutPort& p = g_.ports[port];
        const LayoutNode& node = g_.nodes[p.node];
        // The pin number is the distance from the node's first port, which requires a node's ports
        // to be numbered without a break and in the order of the geometry's pins.
        return {symbolOfNode_[p.node], static_cast<int>(port - node.ports.front()), node.origin + p.offset};
    }

    void MakeWireNets() {
        lines_.resize(g_.nets.size());
        // Adds exactly one entry per net, in the graph's order and even for nets without a source,
        // so that net and wire indices agree.
        for (const LayoutNet& net : g_.nets) {
            WireNet wire;
            wire.nets = net.nets;
            wire.bus = net.bus;
            wire.bundle = net.bundle;
            wire.large = net.large;
            if (!net.nets.isEmpty())
                wire.scope = m_.Nets()[net.nets.front()].scope;
            if (net.source >= 0)
                wire.source = EndOf(net.source);
            for (int sink : net.sinks)
                wire.sinks << EndOf(sink);
            sheet_.wireNets << wire;
        }
        for (int n = 0; n < g_.nodes.size(); ++n) {
            const LayoutNode& node = g_.nodes[n];
            if (symbolOfNode_[n] < 0 || node.ports.isEmpty())
                continue;
            // Instances and ports keep -1. For a tap the wire is that of its last port, for the
            // other kinds that of the first.
            if (node.kind != NodeKind::Instance && node.kind != NodeKind::Port &&
                node.kind != NodeKind::PortBus)
                sheet_.symbols[symbolOfNode_[n]].wire =
                    g_.portNet[node.tap ? node.ports.back() : node.ports.front()];
        }
    }

    void Add(int net, QPoint a, QPoint b) {
        // Drops pieces of no length, such as that of a pin already standing on the edge of its
        // column.
        if (a != b)
            lines_[net] << QLine(a, b);
    }

    // From each wired pin to the edge of its column, round the node for
    // pins on top and bottom.
    void PortWires() {
        for (const Slot& slot : lg_.slotList) {
            // Slots without a port belong to passing wires, which PassingWires draws.
            if (slot.port < 0)
                continue;
            const Item& item = lg_.items[slot.item];
            const LayoutPort& port = g_.ports[slot.port];
            const QPoint end = g_.nodes[port.node].origin + port.offset;
            const int y = item.top + slot.offset;
            const int edge = slot.right ? ColumnRight(item.layer) : columnLeft_[item.layer];
            // Goes straight up or down from the pin to the slot's height beside the node, then
            // across to the edge of the column, where the channel's route takes over.
            if (port.side == PinSide::Top || port.side == PinSide::Bottom) {
                Add(slot.net, end, QPoint(end.x(), y));
                Add(slot.net, QPoint(end.x(), y), QPoint(edge, y));
            } else {
                // Runs at the pin's own height, while the channel was routed for the slot's
                // height; the two have to agree for the wire to connect.
                Add(slot.net, end, QPoint(edge, end.y()));
            }
        }
    }

    void PassingWires() {
        // Crosses the whole column at the item's top, joining the channels on both sides.
        for (const Item& item : lg_.items)
            if (item.node < 0)
                Add(item.net, QPoint(columnLeft_[item.layer], item.top),
                    QPoint(ColumnRight(item.layer), item.top));
    }

    void ChannelWires() {
        for (int stored = 0; stored < routes_.size(); ++stored) {
            const ChannelRoute& route = routes_[stored];
            const int left = stored == 0 ? channelLeft_[0] : ColumnRight(stored - 1);
            const int right =
                stored == lg_.layerCount ? channelLeft_[stored] + ChannelWidth(stored) : columnLeft_[stored];
            // Track 0 lies one grid step inside the channel: with its left edge at 100 and a grid
            // of 10, tracks 0 and 2 are at 110 and 130.
            auto trackX = [&](int track) { return channelLeft_[stored] + (track + 1) * s_.grid; };
            for (const auto& straight : route.straights)
                Add(straight.net, QPoint(left, straight.y), QPoint(right, straight.y));
            for (const auto& trunk : route.trunks)
                Add(trunk.net, QPoint(trackX(trunk.track), trunk.low),
                    QPoint(trackX(trunk.track), trunk.high));
            for (const auto& stub : route.stubs) {
                // Where a trunk is split at this terminal, the stub has to reach the farther of
                // both tracks so that it touches the two pieces. With tracks at 120 and 140, one
                // from the left runs to 140 and one from the right to 120.
                int x = trackX(stub.track);
                if (stub.otherTrack >= 0)
                    x = stub.right ? std::min(x, trackX(stub.otherTrack))
                                   : std::max(x, trackX(stub.otherTrack));
                Add(stub.net, QPoint(stub.right ? right : left, stub.y), QPoint(x, stub.y));
            }
            // Joins the two pieces of a trunk split at a height where no terminal of its own lies.
            for (const auto& jog : route.jogs)
                Add(jog.net, QPoint(trackX(jog.track), jog.y), QPoint(trackX(jog.otherTrack), jog.y));
        }
    }

    // Nets with very many pins: a short stub at each pin, named.
    void Flags() {
        // The stub's direction follows the side of the node the pin is on, and its length derives
        // from the grid.
        for (int n = 0; n < g_.nets.size(); ++n) {
            if (!g_.nets[n].large)
                continue;
            for (int port : g_.NetPorts(n)) {
                const LayoutPort& p = g_.ports[port];
                const QPoint end = g_.nodes[p.node].origin + p.offset;
                sheet_.flags << DrawnFlag{end, FlagEnd(end, p.side, s_.grid), n};
            }
        }
    }

    void Finish() {
        QRect content;
        for (const DrawnSymbol& symbol : sheet_.symbols)
            content = content.united(symbol.bounds);
        for (int net = 0; net < lines_.size(); ++net) {
            // Dots and name runs both need the merged lines: unmerged, a straight run would fall
            // into short pieces, and ends that merely continue each other would add to the count
            // at a point.
            const QVector<QLine> merged = Merge(lines_[net]);
            for (const QLine& line : merged) {
                sheet_.wires << DrawnWire{line, net};
                content = content.united(QRect(line.p1(), line.p2()).normalized().adjusted(0, 0, 1, 1));
            }
            for (const QPoint& dot : JunctionPoints(merged))
                sheet_.dots << DrawnDot{dot, net};
            AddLabelRun(net, merged);
        }
        // A flag's two points do not cover the name written at it, so the content grows by 40 at
        // each side and by 8 above and below.
        for (const DrawnFlag& flag : sheet_.flags)
            content = content.united(QRect(flag.pin, flag.end).normalized().adjusted(-40, -8, 40, 8));
        sheet_.content = content;
        // Names come last because placing one looks at the vertical wires of all nets, not just
        // its own.
        PlaceLabels();
    }

    // The runs of a wire where its name may go.
    void AddLabelRun(int net, const QVector<QLine>& lines) {
        const LayoutNet& layoutNet = g_.nets[net];
        // Nets without a driver have no run to start from, and supply and large nets are named in
        // other ways or not at all.
        if (layoutNet.supply || layoutNet.large || layoutNet.source < 0 || lines.isEmpty())
            return;
        // Taps and ports already name the wire.
        const LayoutNode& source = g_.nodes[g_.ports[layoutNet.source].node];
        if (source.tap || source.kind == NodeKind::Port || source.kind == NodeKind::PortBus ||
            source.kind == NodeKind::HierPort)
            return;
        const QPoint start = sheet_.wireNets[net].source.at;
        const QString text = WireLabel(m_, sheet_.wireNets[net]);
        const int size = layoutNet.bus ? s_.busFont : s_.netFont;
        QVector<QLine> first, others;
        for (const QLine& line : lines) {
            if (line.y1() != line.y2())
                continue;
            // True for a run with one end exactly on the driver's pin. For a pin on top or bottom
            // the wire leaves vertically, and its horizontal runs then compete by length alone.
            const bool leaves = line.y1() == start.y() && (line.x1() == start.x() || line.x2() == start.x());
            (leaves ? first : others) << line;
        }
        // Stable, so runs of equal length keep the order Merge gave them and the same drawing gets
        // the same labels.
        std::stable_sort(others.begin(), others.end(),
                         [](const QLine& a, const QLine& b) { return Length(a) > Length(b); });
        first << others.mid(0, kLabelRunsTried - first.size());
        if (!first.isEmpty())
            labelRuns_ << LabelRun{net, first, text, size};
    }

    // Each name above its run, at the first place along it where it
    // covers no other text and no symbol.
    void PlaceLabels() {
        // Without property settings there are no texts to keep clear of, and no names are placed.
        if (labelRuns_.isEmpty() || !s_.properties)
            return;
        // Gathers symbol bodies, texts and vertical wires. The wires are widened by 1 to each
        // side, because a rectangle of no width never intersects anything, and they carry their
        // index so that a name may cross its own wire.
        TakenArea taken;
        for (const DrawnSymbol& symbol : sheet_.symbols)
            if (symbol.kind != NodeKind::HierPort)
                taken.Add(QRectF(symbol.body));
        for (const PlacedText& text : SheetTexts(sheet_, m_, *s_.properties, measure_))
            taken.Add(text.box);
        // Crossing wires would strike a name through.
        for (const DrawnWire& wire : sheet_.wires)
            if (wire.line.x1() == wire.line.x2())
                taken.Add(
                    QRectF(QLineF(wire.line).p1(), QLineF(wire.line).p2()).normalized().adjusted(-1, 0, 1, 0),
                    wire.wire);
        // Earlier nets have first choice, as each placed name takes up room for the later ones.
        // The first run with a free place ends the search; a name that fits nowhere is left out.
        for (const LabelRun& run : labelRuns_)
            for (const QLine& line : run.lines)
                if (PlaceLabel(run, line, taken))
                    break;
    }

    bool PlaceLabel(const LabelRun& run, const QLine& line, TakenArea& taken) {
        const int left = std::min(line.x1(), line.x2()) + 3;
        // Measured once at the run's start; each try along the run moves it.
        const DrawnLabel first{run.text, QPoint(left, line.y1() - 3), run.size, run.net};
        const QRectF box =
            measure_.Box(run.text, LabelAnchor(first, measure_), TextAnchor::LowerLeft, run.size);
        // The last start at which the name still ends before the run does. For a run from 0 to 100
        // and a box 40.2 wide that is 100 - 1 - 41 = 58, so starts 3, 13 and so on up to 53 are
        // tried on a grid of 10. A run shorter than its name gives no try at all.
        const int last = std::max(line.x1(), line.x2()) - 1 - static_cast<int>(std::ceil(box.width()));
        for (int x = left; x <= last; x += s_.grid) {
            const QRectF moved = box.translated(x - left, 0);
            if (taken.Hits(moved, run.net))
                continue;
            // Added without a wire, so that this name blocks all later ones.
            taken.Add(moved);
            sheet_.labels << DrawnLabel{run.text, QPoint(x, line.y1() - 3), run.size, run.net};
            return true;
        }
        return false;
    }

    const Module& m_;
    LayoutGraph& g_;
    const LayeredGraph& lg_;
    const DrawingSettings& s_;
    const int scope_;
    Sheet sheet_;
    // Widths and column edges go by layer, channel edges by stored channel index, symbol indices
    // by graph node.
    QVector<int> width_, channelLeft_, columnLeft_, symbolOfNode_;
    QVector<ChannelRoute> routes_;
    // Loose pieces of wire by net, in no special order and possibly overlapping until Finish
    // merges them.
    QVector<QVector<QLine>> lines_;
    bool broken_ = false;
    const TextMeasure measure_;
    QVector<LabelRun> labelRuns_;
};

} // namespace

// Expects the tops of the items to be set already, as AssignCoordinates does. The graph is not
// constant because the nodes receive their origins here.
Sheet BuildSheet(const Module& module, LayoutGraph& graph, const LayeredGraph& lg,
                 const DrawingSettings& settings, int scope, bool* constraintsBroken) {
    return SheetBuilder(module, graph, lg, settings, scope).Build(constraintsBroken);
}

QString WireLabel(const Module& module, const WireNet& wire) {
    // A bundle's @name attribute goes before its plain name. A bus without a bundle falls through
    // and is named after its members.
    if (wire.bus && wire.bundle >= 0) {
        const NetBundle& bundle = module.NetBundles()[wire.bundle];
        const QString label = bundle.attrs.value(QStringLiteral("@name"));
        return label.isEmpty() ? bundle.name : label;
    }
    if (wire.nets.isEmpty())
        return {};
    const Net& first = module.Nets()[wire.nets.front()];
    QString label = first.attrs.value(QStringLiteral("@name"));
    if (label.isEmpty())
        label = first.name;
    // A bus of several nets shows its first and last member: d0 to d7 give "d0 .. d7". An @name
    // attribute is considered for the first one only.
    if (wire.bus && wire.nets.size() > 1)
        label += QStringLiteral(" .. ") + module.Nets()[wire.nets.back()].name;
    return label;
}

QString WireLabel(const Module& module, const LayoutNet& net) {
    // Fills in just the fields that the other overload reads; the ends and the scope play no part
    // in a name.
    WireNet wire;
    wire.nets = net.nets;
    wire.bus = net.bus;
    wire.bundle = net.bundle;
    return WireLabel(module, wire);
}

// Counts how many ways lead out of each segment end, then adds crossings where no segment ends.
// Expects merged horizontal and vertical segments, since overlapping pieces would be counted
// twice.
QVector<QPoint> JunctionPoints(const QVector<QLine>& segments) {
    // Ends of segments, ends lying inside another segment (a T), and
    // segments of one wire crossing (drawn through a junction).
    std::map<std::pair<int, int>, int> degree;
    QHash<int, QVector<std::pair<int, int>>> vertical, horizontal; // x -> [y1, y2], y -> [x1, x2]
    for (const QLine& line : segments) {
        ++degree[{line.x1(), line.y1()}];
        ++degree[{line.x2(), line.y2()}];
        if (line.x1() == line.x2())
            vertical[line.x1()] << std::minmax(line.y1(), line.y2());
        else
            horizontal[line.y1()] << std::minmax(line.x1(), line.x2());
    }
    QVector<QPoint> dots;
    for (const auto& [point, count] : degree) {
        int total = count;
        // A segment running through the point adds two ways, one to each side. The comparisons are
        // strict because a segment ending here was already counted as one.
        for (const auto& [low, high] : vertical.value(point.first))
            if (point.second > low && point.second < high)
                total += 2;
        for (const auto& [low, high] : horizontal.value(point.second))
            if (point.first > low && point.first < high)
                total += 2;
        // A corner has two ways and gets no dot; a T has one end plus a segment passing through,
        // which makes three.
        if (total >= 3)
            dots << QPoint(point.first, point.second);
    }
    // Finds crossings that lie strictly inside both segments. As no end need lie there, the counts
    // above do not know these points.
    for (auto h = horizontal.cbegin(); h != horizontal.cend(); ++h)
        for (const auto& [x1, x2] : h.value())
            for (auto v = vertical.cbegin(); v != vertical.cend(); ++v)
                if (v.key() > x1 && v.key() < x2)
                    for (const auto& [y1, y2] : v.value())
                        if (h.key() > y1 && h.key() < y2)
                            dots << QPoint(v.key(), h.key());
    // The hashes are walked in no dependable order, so sorting by x and then y makes the result
    // repeatable.
    std::sort(dots.begin(), dots.end(),
              [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    return dots;
}

} // namespace schematic
