/*
 * Spreads the elements of one sheet over a grid of square cells so that a pick measures only those
 * near the point, and maps drawn elements to model keys and back. Build must run first: it stores
 * pointers to the sheet and module without copying them, so both must outlive the index, and a
 * change to either calls for another Build. A hit from Pick holds indexes into that sheet, which
 * KeyOf turns into a model key and IdOf into text. Elements goes the other way through the hashes
 * filled by Build, and Bounds measures what Elements returns.
 */
#include "widgets/schematic/scene/SheetIndex.h"

#include "widgets/schematic/model/ObjectIds.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace schematic {

namespace {

// Buckets hold about this many elements each.
constexpr int kPerBucket = 4;
constexpr int kMinCell = 32;

// Projects p onto the line through a and b, then clamps the position t to 0..1 so that points past
// an end measure to that end. For a = (0,0), b = (10,0) and p = (13,4), t is 1.3, clamped to 1,
// and the distance is 5. A segment of zero length keeps t at 0 and measures to a, avoiding a
// division by zero.
double SegmentDistance(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double length = d.x() * d.x() + d.y() * d.y();
    double t = length > 0 ? ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(p, a + t * d).length();
}

// On each axis at most one side gives a positive gap, and a point inside gets 0 on both. Any point
// inside a symbol body is therefore at distance 0, which is why Pick needs Priority.
double RectDistance(QPointF p, const QRect& rect) {
    const double dx = std::max({rect.left() - p.x(), 0.0, p.x() - rect.right()});
    const double dy = std::max({rect.top() - p.y(), 0.0, p.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

// Pick multiplies this rank by its tie distance and adds it to the real distance, so a lower rank
// is preferred.
int Priority(HitKind kind) {
    switch (kind) {
    case HitKind::Pin:
        return 0;
    case HitKind::Wire:
    case HitKind::Flag:
        return 1;
    case HitKind::Symbol:
        break;
    }
    return 2;
}

qint64 HierKey(int box, int pin) {
    return static_cast<qint64>(box) * 1000003 + pin;
}

} // namespace

void SheetIndex::Build(const Sheet& sheet, const Module& module) {
    sheet_ = &sheet;
    module_ = &module;
    instanceSymbol_.clear();
    portSymbol_.clear();
    portBusSymbol_.clear();
    hierPortSymbol_.clear();
    netWires_.clear();
    bundleWires_.clear();
    wireSymbols_.clear();
    // The margin of one unit also keeps the width and height above zero when the sheet's
    // rectangles are empty.
    area_ = sheet.content.united(sheet.frame).adjusted(-1, -1, 1, 1);
    // A symbol counts as three elements, since its pins are entered as well as its body. The extra
    // one keeps the divisor above zero on an empty sheet.
    const qsizetype elements = sheet.symbols.size() * 3 + sheet.wires.size() + sheet.flags.size() + 1;
    const double perElement = static_cast<double>(area_.width()) * area_.height() / elements;
    // With an area of 1000 by 800 and 50 elements, each has 16000 square units, so a cell is 252
    // wide (the root of 64000) and the grid has 4 columns and 4 rows. The lower limit stops a
    // crowded sheet from producing a huge number of tiny cells.
    cell_ = std::max(kMinCell, static_cast<int>(std::sqrt(perElement * kPerBucket)));
    columns_ = area_.width() / cell_ + 1;
    rows_ = area_.height() / cell_ + 1;
    buckets_.assign(static_cast<size_t>(columns_) * rows_, {});

    for (int s = 0; s < sheet.symbols.size(); ++s) {
        const DrawnSymbol& symbol = sheet.symbols[s];
        Insert(symbol.body, {HitKind::Symbol, s, -1});
        for (int p = 0; p < symbol.geometry->pins.size(); ++p) {
            const GeomPin& pin = symbol.geometry->pins[p];
            // Pin geometry is relative to the symbol, so the origin is added. Normalizing puts the
            // corners in order, as Insert walks from left to right and top to bottom.
            Insert(QRect(pin.attach + symbol.origin, pin.end + symbol.origin).normalized(),
                   {HitKind::Pin, s, p});
        }
        switch (symbol.kind) {
        case NodeKind::Instance:
            instanceSymbol_.insert(symbol.ref, s);
            break;
        case NodeKind::Port:
            portSymbol_.insert(symbol.ref, s);
            break;
        case NodeKind::PortBus:
            portBusSymbol_.insert(symbol.ref, s);
            break;
        case NodeKind::HierPort:
            hierPortSymbol_.insert(HierKey(symbol.scope, symbol.ref), s);
            break;
        default:
            break;
        }
        // Symbols of the kinds skipped by the switch can be found from a model object only through
        // this list.
        if (symbol.wire >= 0)
            wireSymbols_[symbol.wire] << s;
    }
    for (int w = 0; w < sheet.wires.size(); ++w)
        Insert(QRect(sheet.wires[w].line.p1(), sheet.wires[w].line.p2()).normalized(),
               {HitKind::Wire, w, -1});
    for (int f = 0; f < sheet.flags.size(); ++f)
        Insert(QRect(sheet.flags[f].pin, sheet.flags[f].end).normalized(), {HitKind::Flag, f, -1});
    for (int w = 0; w < sheet.wireNets.size(); ++w) {
        const WireNet& wire = sheet.wireNets[w];
        // A wire that carries several nets is listed under each of them, so looking up any one
        // finds it.
        for (int net : wire.nets)
            netWires_[net] << w;
        if (wire.bundle >= 0)
            bundleWires_[wire.bundle] << w;
    }
}

// Enters the element in every cell its rectangle touches, so one element may sit in several
// buckets. Parts beyond the area are clamped into the border cells; Pick clamps its search the
// same way and still finds them.
void SheetIndex::Insert(const QRect& rect, const Entry& entry) {
    const int x0 = std::clamp((rect.left() - area_.left()) / cell_, 0, columns_ - 1);
    const int x1 = std::clamp((rect.right() - area_.left()) / cell_, 0, columns_ - 1);
    const int y0 = std::clamp((rect.top() - area_.top()) / cell_, 0, rows_ - 1);
    const int y1 = std::clamp((rect.bottom() - area_.top()) / cell_, 0, rows_ - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            buckets_[static_cast<size_t>(y) * columns_ + x].push_back(entry);
}

double SheetIndex::Distance(const Entry& entry, QPointF at) const {
    switch (entry.kind) {
    case HitKind::Symbol:
        return RectDistance(at, sheet_->symbols[entry.index].body);
    case HitKind::Pin: {
        const DrawnSymbol& symbol = sheet_->symbols[entry.index];
        const GeomPin& pin = symbol.geometry->pins[entry.pin];
        return SegmentDistance(at, pin.attach + symbol.origin, pin.end + symbol.origin);
    }
    case HitKind::Wire:
        return SegmentDistance(at, sheet_->wires[entry.index].line.p1(),
                               sheet_->wires[entry.index].line.p2());
    case HitKind::Flag:
        return SegmentDistance(at, sheet_->flags[entry.index].pin, sheet_->flags[entry.index].end);
    }
    return std::numeric_limits<double>::max();
}

// Visits the cells touched by a square of side 2 * radius around the point, then filters by exact
// distance. An element met again in another cell changes nothing, because only a strictly lower
// score replaces the best.
std::optional<Hit> SheetIndex::Pick(QPointF at, double radius) const {
    if (!sheet_ || buckets_.empty())
        return std::nullopt;
    const int x0 =
        std::clamp(static_cast<int>(std::floor((at.x() - radius - area_.left()) / cell_)), 0, columns_ - 1);
    const int x1 =
        std::clamp(static_cast<int>(std::floor((at.x() + radius - area_.left()) / cell_)), 0, columns_ - 1);
    const int y0 =
        std::clamp(static_cast<int>(std::floor((at.y() - radius - area_.top()) / cell_)), 0, rows_ - 1);
    const int y1 =
        std::clamp(static_cast<int>(std::floor((at.y() + radius - area_.top()) / cell_)), 0, rows_ - 1);
    std::optional<Hit> best;
    double bestScore = std::numeric_limits<double>::max();
    // With a radius of 5 this is 1.5: a pin at distance 2 scores 2 and beats the body around it at
    // 0 + 3, yet loses to a wire at distance 0, which scores 1.5. The cap of 2 keeps the
    // preference small at large radii.
    const double tie = std::min(2.0, radius * 0.3);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            for (const Entry& entry : buckets_[static_cast<size_t>(y) * columns_ + x]) {
                const double distance = Distance(entry, at);
                if (distance > radius)
                    continue;
                const double score = distance + Priority(entry.kind) * tie;
                if (score < bestScore) {
                    bestScore = score;
                    best = Hit{entry.kind, entry.index, entry.pin, distance};
                }
            }
        }
    }
    return best;
}

// Tests the body for full containment, so a symbol that is only partly covered is left out. It
// scans all symbols without using the grid, and the result follows sheet order.
QVector<int> SheetIndex::SymbolsInside(const QRectF& rect) const {
    QVector<int> found;
    if (!sheet_)
        return found;
    for (int s = 0; s < sheet_->symbols.size(); ++s)
        if (rect.contains(QRectF(sheet_->symbols[s].body)))
            found << s;
    return found;
}

// A bus without a bundle is treated like a plain wire and stands for its first net; with no nets
// either, there is no key.
std::optional<ObjectKey> SheetIndex::WireKey(int wireNet) const {
    const WireNet& wire = sheet_->wireNets[wireNet];
    if (wire.bus && wire.bundle >= 0)
        return ObjectKey{ObjectKind::NetBundle, wire.bundle};
    if (wire.nets.isEmpty())
        return std::nullopt;
    return ObjectKey{ObjectKind::Net, wire.nets.front()};
}

// The meaning of ref depends on the kind: for a HierPort it is a pin of the instance in scope, for
// a Supply it is a net. Rippers and off-page symbols have no object of their own and answer with
// that of their wire, if they have one.
std::optional<ObjectKey> SheetIndex::SymbolKey(int index) const {
    const DrawnSymbol& symbol = sheet_->symbols[index];
    switch (symbol.kind) {
    case NodeKind::Instance:
        return ObjectKey{ObjectKind::Instance, symbol.ref};
    case NodeKind::Port:
        return ObjectKey{ObjectKind::Port, symbol.ref};
    case NodeKind::PortBus:
        return ObjectKey{ObjectKind::PortBus, symbol.ref};
    case NodeKind::HierPort: {
        const bool bus = module_->SymbolOf(symbol.scope).pins[symbol.ref].bus;
        return ObjectKey{bus ? ObjectKind::HierPinBus : ObjectKind::HierPin, symbol.scope, symbol.ref};
    }
    case NodeKind::Supply:
        return ObjectKey{ObjectKind::Net, symbol.ref};
    case NodeKind::Ripper:
    case NodeKind::OffPage:
        if (symbol.wire >= 0)
            return WireKey(symbol.wire);
        break;
    }
    return std::nullopt;
}

std::optional<ObjectKey> SheetIndex::KeyOf(const Hit& hit) const {
    switch (hit.kind) {
    case HitKind::Symbol:
        return SymbolKey(hit.index);
    case HitKind::Pin: {
        const DrawnSymbol& symbol = sheet_->symbols[hit.index];
        // Only instances have pins as model objects; on other symbols a hit on the pin counts as a
        // hit on the symbol.
        if (symbol.kind != NodeKind::Instance)
            return SymbolKey(hit.index);
        // The pin number comes from the drawn geometry but indexes the module's symbol, so both
        // must list pins in the same order.
        const bool bus = module_->SymbolOf(symbol.ref).pins[hit.pin].bus;
        return ObjectKey{bus ? ObjectKind::PinBus : ObjectKind::Pin, symbol.ref, hit.pin};
    }
    case HitKind::Wire:
        return WireKey(sheet_->wires[hit.index].wire);
    case HitKind::Flag:
        return WireKey(sheet_->flags[hit.index].wire);
    }
    return std::nullopt;
}

// Returns the pin or port name and sets the instance it belongs to, left empty for a port of the
// module. An empty result means the end can't be named, and IdOf then gives up the segment form.
QString SheetIndex::EndName(const WireNet::End& end, QString* instance) const {
    if (end.symbol < 0)
        return {};
    const DrawnSymbol& symbol = sheet_->symbols[end.symbol];
    switch (symbol.kind) {
    case NodeKind::Instance:
        *instance = module_->Instances()[symbol.ref].id;
        return module_->SymbolOf(symbol.ref).pins[end.pin].name;
    case NodeKind::HierPort:
        *instance = module_->Instances()[symbol.scope].id;
        return module_->SymbolOf(symbol.scope).pins[symbol.ref].name;
    case NodeKind::Port:
        instance->clear();
        return module_->Ports()[symbol.ref].name;
    default:
        return {};
    }
}

QString SheetIndex::IdOf(const Hit& hit, QPointF at) const {
    const std::optional<ObjectKey> key = KeyOf(hit);
    if (!key)
        return {};
    if (hit.kind == HitKind::Wire && key->kind == ObjectKind::Net) {
        const WireNet& wire = sheet_->wireNets[sheet_->wires[hit.index].wire];
        const WireNet::End* nearest = nullptr;
        // A net may have many sinks, so the one closest to the picked point in a straight line
        // decides which segment is named. Two picks on the same wire can thus give different ids.
        for (const WireNet::End& sink : wire.sinks)
            if (!nearest || QLineF(at, sink.at).length() < QLineF(at, nearest->at).length())
                nearest = &sink;
        SegmentEnd a, b;
        if (nearest) {
            a.pin = EndName(wire.source, &a.instance);
            b.pin = EndName(*nearest, &b.instance);
            if (!a.pin.isEmpty() && !b.pin.isEmpty())
                return FormatSegmentId(module_->Nets()[key->index].name, a, b);
        }
    }
    return FormatObjectId(*module_, *key);
}

// An object that isn't drawn on this sheet gives an empty result. Lists may hold repeats: a
// bundle's wire is added once for the bundle and again for each member net it carries.
Marked SheetIndex::Elements(const ObjectKey& key) const {
    Marked marked;
    if (!sheet_)
        return marked;
    auto addWire = [&](int wire) {
        marked.wireNets << wire;
        marked.symbols << wireSymbols_.value(wire);
    };
    switch (key.kind) {
    case ObjectKind::Instance:
        if (instanceSymbol_.contains(key.index))
            marked.symbols << instanceSymbol_.value(key.index);
        break;
    case ObjectKind::Port: {
        const Port& port = module_->Ports()[key.index];
        // A port that belongs to a bus is marked through the bus symbol when the sheet has one,
        // and through its own symbol otherwise.
        if (port.bus >= 0 && portBusSymbol_.contains(port.bus))
            marked.symbols << portBusSymbol_.value(port.bus);
        else if (portSymbol_.contains(key.index))
            marked.symbols << portSymbol_.value(key.index);
        break;
    }
    case ObjectKind::PortBus:
        if (portBusSymbol_.contains(key.index))
            marked.symbols << portBusSymbol_.value(key.index);
        break;
    case ObjectKind::Pin:
    case ObjectKind::PinBus:
        if (instanceSymbol_.contains(key.index))
            marked.pins << std::pair{instanceSymbol_.value(key.index), key.pin};
        break;
    case ObjectKind::HierPin:
    case ObjectKind::HierPinBus:
        // The pin may be drawn as a port symbol of its own, as a pin on the instance symbol, or
        // both, so the two are looked up independently.
        if (hierPortSymbol_.contains(HierKey(key.index, key.pin)))
            marked.symbols << hierPortSymbol_.value(HierKey(key.index, key.pin));
        if (instanceSymbol_.contains(key.index))
            marked.pins << std::pair{instanceSymbol_.value(key.index), key.pin};
        break;
    case ObjectKind::Net:
        for (int wire : netWires_.value(key.index))
            addWire(wire);
        break;
    case ObjectKind::NetBundle:
        for (int wire : bundleWires_.value(key.index))
            addWire(wire);
        // Members may also run as separate wires outside the bundle. Negative entries stand for no
        // net and are skipped.
        for (int net : module_->NetBundles()[key.index].nets)
            if (net >= 0)
                for (int wire : netWires_.value(net))
                    addWire(wire);
        break;
    }
    return marked;
}

// Gives a null rectangle when nothing is marked. A pin is represented by the whole body of its
// symbol rather than by its short line.
QRectF SheetIndex::Bounds(const ObjectKey& key) const {
    const Marked marked = Elements(key);
    QRectF bounds;
    for (int s : marked.symbols)
        bounds = bounds.united(QRectF(sheet_->symbols[s].bounds));
    for (const auto& [s, p] : marked.pins)
        bounds = bounds.united(QRectF(sheet_->symbols[s].body));
    // The margin gives straight wires an extent on both axes: one from (10,40) to (50,40) covers 9
    // to 51 by 39 to 41 instead of having no height.
    if (!marked.wireNets.isEmpty()) {
        for (const DrawnWire& wire : sheet_->wires)
            if (marked.wireNets.contains(wire.wire))
                bounds =
                    bounds.united(QRectF(wire.line.p1(), wire.line.p2()).normalized().adjusted(-1, -1, 1, 1));
    }
    return bounds;
}

} // namespace schematic
