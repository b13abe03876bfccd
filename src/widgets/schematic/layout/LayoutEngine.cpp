/*
 * Turns a module into finished sheets by running one sequence of steps over several graphs: first
 * the inside of each open box, then the module as a whole, then its pages when it has to be split.
 * A box's finished inside supplies the geometry that the enclosing graph is built with, and its
 * drawing is copied into the enclosing sheet once the box has a position there, so inner boxes
 * have to be finished before outer ones. Sheets, timings and remembered positions gather in one
 * result, which is moved out at the end. One deadline, set at construction, is shared by the
 * ordering of all these drawings.
 */
#include "widgets/schematic/layout/LayoutEngine.h"

#include "widgets/schematic/layout/Coordinates.h"
#include "widgets/schematic/layout/DrawingBuilder.h"
#include "widgets/schematic/layout/GraphBuilder.h"
#include "widgets/schematic/layout/LayeredGraph.h"
#include "widgets/schematic/layout/Layering.h"
#include "widgets/schematic/layout/Ordering.h"
#include "widgets/schematic/layout/Pager.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace schematic {

namespace {

// Starts running when constructed, so the first lap measures from there and each later lap from
// the one before.
class Stopwatch {
public:
    // Milliseconds since the last lap.
    double Lap() {
        // One clock reading ends this lap and starts the next, so no time falls between two
        // phases. The steady clock keeps laps from going negative when the system time is changed.
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        return ms;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The least scale at which a drawing is still printed on one sheet.
constexpr double kMinPageScale = 0.7;

// Room around a page's contents inside its frame.
constexpr int kFrameMargin = 40;

// What an open box's inside became: its drawing, the rectangle the box
// wraps, and where each of its pins meets the inside.
struct BoxInside {
    // In its own coordinates; nested boxes have already been copied in.
    Sheet sheet;
    // In the same coordinates as the sheet, and at least as large as its contents, since ports on
    // the border can widen it.
    QRect body;
    QVector<int> pinY; // per pin of the box symbol, in the sheet's frame; kAutoPin when none
    std::shared_ptr<const SymbolGeometry> geometry;
};

// Good for one run: Run moves the result out, and the module, properties and memory are only
// referred to, so they must outlive the engine.
class Engine {
public:
    // The time limit starts here and is at least one second. It is not renewed per drawing: an
    // ordering that begins after it has passed still gets one round of sweeps if there are
    // crossings, then stops.
    Engine(const Module& module, const Properties& properties, const LayoutMemory* previous)
        : m_(module), props_(properties), previous_(previous), geometry_(GeometrySettings::From(properties)),
          deadline_(std::chrono::steady_clock::now() +
                    std::chrono::seconds(std::max(1, properties.Int(PropertyId::Timelimit)))) {
        layering_.latchFeedbackLevel = properties.Int(PropertyId::Latchfblevel);
        layering_.outputFeedbackLevel = properties.Int(PropertyId::Outfblevel);
        layering_.placeIoBuffers = properties.Flag(PropertyId::Placeiobuffer);
        coordinates_.grid = geometry_.grid;
        coordinates_.nodeGap = std::max(geometry_.grid, properties.Int(PropertyId::Boxmingap));
        drawing_.grid = geometry_.grid;
        drawing_.netFont = std::max(1, properties.Int(PropertyId::Netfontsize));
        drawing_.busFont = std::max(1, properties.Int(PropertyId::Busfontsize));
        drawing_.properties = &properties;
        // Entries start null and are filled by GeometryOf on first use.
        symbolGeometry_.resize(module.SymbolCount());
    }

    Drawing Run() {
        // Must come before any graph is built for the module, because the graph takes the size and
        // pins of open boxes from their finished insides.
        LayOutBoxes();
        LayoutGraph graph = BuildGraph(-1);
        Sheet whole = Pipeline(graph, -1, true);
        // The room for contents on one sheet: a width of 11 inches gives 11 * 100 - 2 * 40 = 1020
        // units. A sheet too small for its margins gives zero or less, which below means no
        // splitting.
        const QSize page(qRound(props_.Value(PropertyId::Sheetwidth) * kUnitsPerInch) - 2 * kFrameMargin,
                         qRound(props_.Value(PropertyId::Sheetheight) * kUnitsPerInch) - 2 * kFrameMargin);
        // A drawing that fits a sheet when shrunk a little stays on one page.
        const bool onePage =
            m_.NoSplit() || props_.Flag(PropertyId::Fitpage) || page.width() <= 0 || page.height() <= 0 ||
            std::min(double(page.width()) / std::max(1, whole.content.width()),
                     double(page.height()) / std::max(1, whole.content.height())) >= kMinPageScale;
        // With 1020 units of room, contents 1400 wide need a scale of about 0.73 and stay on one
        // page; at 1500 the scale is 0.68 and the drawing is split. The tighter of the two
        // directions decides.
        if (onePage) {
            SetFrame(whole);
            result_.pages << whole;
            return std::move(result_);
        }
        QVector<QVector<int>> pages = SplitIntoPages(graph, page);
        // The callback lays out a candidate page in full just to learn its size. These trial
        // layouts count in the statistics and use up the shared deadline like the final ones.
        FoldSmallPages(graph, pages, page, [&](const QVector<int>& pageOfNode, int p) {
            return LayOutPage(graph, pageOfNode, p).content.size();
        });
        const QVector<int> pageOfNode = PageOfNodes(graph, pages);
        for (int p = 0; p < pages.size(); ++p) {
            Sheet sheet = LayOutPage(graph, pageOfNode, p);
            sheet.number = p + 1;
            SetFrame(sheet);
            result_.pages << sheet;
        }
        SetFrame(whole);
        // Pages are numbered from 1, so the unsplit drawing takes the number after the last page.
        whole.number = static_cast<int>(pages.size()) + 1;
        result_.unsplit = whole;
        result_.hasUnsplit = true;
        return std::move(result_);
    }

private:
    // An open box has geometry of its own, sized around its inside, so it is looked up by instance
    // first. Other instances of a symbol share one geometry, built on first request.
    std::shared_ptr<const SymbolGeometry> GeometryOf(int instance) {
        const auto box = insides_.find(instance);
        if (box != insides_.end())
            return box->second.geometry;
        const int symbol = m_.Instances()[instance].symbol;
        if (!symbolGeometry_[symbol])
            symbolGeometry_[symbol] =
                std::make_shared<SymbolGeometry>(BuildSymbolGeometry(m_.SymbolAt(symbol), geometry_));
        return symbolGeometry_[symbol];
    }

    // Works on a graph of its own for the page and leaves the module's graph untouched, so the
    // same page can be laid out repeatedly while pages are being folded.
    Sheet LayOutPage(const LayoutGraph& graph, const QVector<int>& pageOfNode, int page) {
        LayoutGraph sub = PageGraph(m_, graph, pageOfNode, page, geometry_.pinFont + 2, geometry_.measure);
        return Pipeline(sub, -1);
    }

    // The scope is the instance index of the open box whose inside is wanted, or -1 for the module
    // itself.
    LayoutGraph BuildGraph(int scope) {
        Stopwatch watch;
        GraphInput input;
        input.module = &m_;
        input.scope = scope;
        input.geometry = geometry_;
        input.properties = &props_;
        input.largeNet = std::max(0, props_.Int(PropertyId::Largenet));
        input.powerGround = props_.Flag(PropertyId::Powerground);
        input.pinPermute = props_.Flag(PropertyId::Pinpermute);
        input.geometryOf = [this](int instance) { return GeometryOf(instance); };
        LayoutGraph graph = BuildLayoutGraph(input);
        result_.stats.graphMs += watch.Lap();
        return graph;
    }

    // Layers, order, heights, channels: one drawing of a graph, with the
    // insides of its open boxes put in place.
    Sheet Pipeline(LayoutGraph& graph, int scope, bool whole = false) {
        Stopwatch watch;
        // The steps depend on each other: layers are written into the graph's nodes, the layered
        // graph is built from them, its order fixes which items are neighbours, and only then can
        // coordinates and wires follow.
        const int layers = AssignLayers(graph, layering_);
        LayeredGraph lg = BuildLayeredGraph(graph, layers, geometry_.grid);
        result_.stats.layerMs += watch.Lap();
        // Maps items to their height in the earlier drawing. Items that stand for no node cannot
        // be looked up and are left out; with an empty map the computed order stands.
        QHash<int, int> keep;
        if (whole && previous_)
            for (int item = 0; item < lg.items.size(); ++item)
                if (const int node = lg.items[item].node; node >= 0)
                    if (const auto found =
                            previous_->find(NodeKey(graph.nodes[node].kind, graph.nodes[node].ref));
                        found != previous_->end())
                        keep.insert(item, *found);
        const long long crossings = OrderLayers(lg, graph, deadline_, &keep);
        // Ordering may have moved nets between interchangeable input slots, so this has to follow
        // it and precede the drawing of the wires.
        ApplyPinPermutations(graph, lg);
        result_.stats.orderMs += watch.Lap();
        AssignCoordinates(lg, coordinates_);
        result_.stats.coordinateMs += watch.Lap();
        bool broken = false;
        Sheet sheet = BuildSheet(m_, graph, lg, drawing_, scope, &broken);
        result_.stats.routeMs += watch.Lap();
        // Boxes and pages pass through here too. Recording them would replace the positions and
        // crossing count of the whole drawing with partial ones.
        if (whole) {
            Remember(graph, lg);
            result_.stats.crossings = crossings;
        }
        // Stays set once any box, page or trial layout has reported it.
        result_.stats.routingConstraintsBroken = result_.stats.routingConstraintsBroken || broken;
        PlaceInsides(sheet);
        return sheet;
    }

    // Keeps the top of nodes whose ref is an index into the module. Rippers and off-page symbols
    // refer to layout nets, which are numbered per graph, so they are not remembered.
    void Remember(const LayoutGraph& graph, const LayeredGraph& lg) {
        for (const Item& item : lg.items) {
            if (item.node < 0)
                continue;
            const LayoutNode& node = graph.nodes[item.node];
            if (node.kind == NodeKind::Instance || node.kind == NodeKind::Port ||
                node.kind == NodeKind::PortBus)
                result_.memory.insert(NodeKey(node.kind, node.ref), item.top);
        }
    }

    // Open boxes from the innermost out.
    void LayOutBoxes() {
        QHash<int, QVector<int>> children; // open boxes inside each box (-1: the module)
        for (int i = 0; i < m_.Instances().size(); ++i)
            if (!m_.Instances()[i].removed && m_.SymbolOf(i).type == SymbolType::HierBox)
                children[m_.Instances()[i].parent] << i;
        QVector<int> order;
        // Adds a box after its children, so an outer box finds their geometry ready. Only boxes
        // reached from the module through other open boxes are visited; one inside a closed or
        // removed parent is not.
        std::function<void(int)> visit = [&](int box) {
            for (int child : children.value(box))
                visit(child);
            if (box >= 0)
                order << box;
        };
        visit(-1);
        for (int box : order)
            LayOutBox(box);
    }

    void LayOutBox(int box) {
        LayoutGraph graph = BuildGraph(box);
        BoxInside inside;
        inside.sheet = Pipeline(graph, box);
        // Pins that have no port symbol inside keep this value.
        inside.pinY.fill(kAutoPin, m_.SymbolOf(box).pins.size());
        QRect body = inside.sheet.content;
        for (const DrawnSymbol& symbol : inside.sheet.symbols) {
            // The sheet already holds the insides of nested boxes, including their ports. Their
            // refs count the pins of another symbol, so without the scope test they would
            // overwrite this box's pins.
            if (symbol.kind != NodeKind::HierPort || symbol.scope != box)
                continue;
            inside.pinY[symbol.ref] = symbol.origin.y();
            // A port whose pin faces right feeds the inside and so sits on the box's left edge;
            // the others sit on the right edge. The body is widened to reach them.
            const bool entering = symbol.geometry->pins.front().side == PinSide::Right;
            if (entering)
                body.setLeft(std::min(body.left(), symbol.origin.x()));
            else
                body.setRight(std::max(body.right(), symbol.origin.x()));
        }
        // An empty box still gets a visible size: with a grid of 10, 40 by 20 here and 40 by 40
        // after the margin below.
        if (body.isNull())
            body = QRect(0, 0, 4 * geometry_.grid, 2 * geometry_.grid);
        body.adjust(0, -geometry_.grid, 0, geometry_.grid);
        inside.body = body;
        // Pin heights are counted from the top of the body, so this must follow the margin. With a
        // body top of 30 and a grid of 10 the top becomes 20, and a pin at 50 ends up at 30.
        QVector<int> relative = inside.pinY;
        for (int& y : relative)
            if (y != kAutoPin)
                y -= body.top();
        inside.geometry = std::make_shared<SymbolGeometry>(
            BuildBoxGeometry(m_.SymbolOf(box), geometry_, body.size(), relative));
        // From here on GeometryOf answers with this geometry for the box.
        insides_[box] = std::move(inside);
    }

    // Copies each open box's inside into the sheet where the box landed.
    void PlaceInsides(Sheet& sheet) {
        // The count is taken before anything is appended. Copied symbols land behind it with their
        // nested insides already in place, so visiting them would insert those a second time.
        const int count = static_cast<int>(sheet.symbols.size());
        for (int s = 0; s < count; ++s) {
            // A copy, because appending to the symbol list below may move its elements.
            const DrawnSymbol box = sheet.symbols[s];
            if (box.kind != NodeKind::Instance)
                continue;
            const auto found = insides_.find(box.ref);
            if (found == insides_.end())
                continue;
            const BoxInside& inside = found->second;
            // Brings the inside's body onto the box's inner area. With the box at (200, 100), the
            // inner area at (10, 20) and the body at (-5, 30), the shift is (215, 90).
            const QPoint shift = box.origin + inside.geometry->inner.topLeft() - inside.body.topLeft();
            AppendShifted(sheet, inside.sheet, shift);
            // Relies on this inside's nets being the last ones appended, so it must directly
            // follow the copy.
            ExtendPins(sheet, inside, box, shift);
        }
    }

    static void AppendShifted(Sheet& sheet, const Sheet& inner, QPoint shift) {
        // Both bases are taken before appending, since the copied indexes count from the inner
        // sheet's start: with 12 nets already here, inner net 3 becomes 15. Negative indexes mean
        // none and stay as they are.
        const int wireBase = static_cast<int>(sheet.wireNets.size());
        const int symbolBase = static_cast<int>(sheet.symbols.size());
        for (DrawnSymbol symbol : inner.symbols) {
            symbol.origin += shift;
            symbol.bounds.translate(shift);
            symbol.body.translate(shift);
            if (symbol.wire >= 0)
                symbol.wire += wireBase;
            sheet.symbols << symbol;
        }
        for (WireNet wire : inner.wireNets) {
            for (WireNet::End* end : {&wire.source}) {
                end->at += shift;
                if (end->symbol >= 0)
                    end->symbol += symbolBase;
            }
            for (WireNet::End& end : wire.sinks) {
                end.at += shift;
                if (end.symbol >= 0)
                    end.symbol += symbolBase;
            }
            sheet.wireNets << wire;
        }
        for (DrawnWire wire : inner.wires)
            sheet.wires << DrawnWire{wire.line.translated(shift), wire.wire + wireBase};
        for (const DrawnDot& dot : inner.dots)
            sheet.dots << DrawnDot{dot.at + shift, dot.wire + wireBase};
        for (const DrawnFlag& flag : inner.flags)
            sheet.flags << DrawnFlag{flag.pin + shift, flag.end + shift, flag.wire + wireBase};
        for (DrawnLabel label : inner.labels) {
            label.at += shift;
            label.wire += wireBase;
            sheet.labels << label;
        }
    }

    // Wires from the inner sides of a box's pins to its edges, where the box
    // is larger than its inside.
    static void ExtendPins(Sheet& sheet, const BoxInside& inside, const DrawnSymbol& box, QPoint shift) {
        const int left = box.body.left();
        // The last unit inside the box, as QRect counts its edges: a left of 100 and a width of 80
        // give 179.
        const int right = box.body.left() + inside.geometry->body.width() - 1;
        // The index the inside's first net received in the sheet, found by counting back from the
        // end.
        const int wireBase = static_cast<int>(sheet.wireNets.size() - inside.sheet.wireNets.size());
        for (const DrawnSymbol& symbol : inside.sheet.symbols) {
            if (symbol.kind != NodeKind::HierPort || symbol.wire < 0)
                continue;
            const QPoint at = symbol.origin + shift;
            const bool entering = symbol.geometry->pins.front().side == PinSide::Right;
            const int edge = entering ? left : right;
            // A port already on the edge needs no wire, which would have no length.
            if (at.x() != edge)
                sheet.wires << DrawnWire{QLine(QPoint(edge, at.y()), at), symbol.wire + wireBase};
        }
    }

    // A frame of the sheet's size and proportions around the contents,
    // larger in those proportions when the contents need it.
    void SetFrame(Sheet& sheet) const {
        // On a sheet of 1100 by 850, contents 1520 wide need 1600 with margins; the scale becomes
        // 1.45 and the frame 1600 by 1236. Smaller contents leave the frame at sheet size. A
        // direction without a positive sheet size takes just what the contents need.
        const double width = props_.Value(PropertyId::Sheetwidth) * kUnitsPerInch;
        const double height = props_.Value(PropertyId::Sheetheight) * kUnitsPerInch;
        const QRect content = sheet.content.isNull() ? QRect(0, 0, 1, 1) : sheet.content;
        const double needW = content.width() + 2.0 * kFrameMargin;
        const double needH = content.height() + 2.0 * kFrameMargin;
        double scale = 1.0;
        if (width > 0 && height > 0)
            scale = std::max({1.0, needW / width, needH / height});
        const int frameW = width > 0 ? qRound(width * scale) : qRound(needW);
        const int frameH = height > 0 ? qRound(height * scale) : qRound(needH);
        // The contents in the middle of the frame.
        sheet.frame =
            QRect(content.center().x() - frameW / 2, content.center().y() - frameH / 2, frameW, frameH);
    }

    const Module& m_;
    const Properties& props_;
    // Null when there is no earlier drawing to follow.
    const LayoutMemory* previous_;
    GeometrySettings geometry_;
    LayeringSettings layering_;
    CoordinateSettings coordinates_;
    DrawingSettings drawing_;
    Deadline deadline_;
    // By symbol index, shared by the instances that are not open boxes.
    QVector<std::shared_ptr<const SymbolGeometry>> symbolGeometry_;
    // By instance index of the open box.
    std::map<int, BoxInside> insides_;
    Drawing result_;
};

} // namespace

// A fresh engine per call, so nothing carries over between layouts except what the caller passes
// as the earlier memory.
Drawing LayoutModule(const Module& module, const Properties& properties, const LayoutMemory* previous) {
    return Engine(module, properties, previous).Run();
}

} // namespace schematic
