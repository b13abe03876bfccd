/*
 * Checks the geometry of a drawn schematic sheet and returns one line of text per broken rule, so
 * an empty list means that the sheet passed. CheckSheet runs the rules for symbols, pins and
 * wires, CheckTexts those for labels, and both hand a single problem list from check to check.
 * WireSegments has to come before CheckConnections, because it groups the lines by wire as well as
 * testing that they are orthogonal. Overlaps are found by sweeps that sort items by their lower
 * coordinate and keep a list of those still open. Fingerprint reduces a whole drawing to a hash
 * for comparison.
 */
#include "DrawingChecks.h"

#include "widgets/schematic/layout/SheetTexts.h"
#include "widgets/schematic/layout/StrongComponents.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

namespace schematic_test {

using namespace schematic;

namespace {

// The limit holds for the whole list, not for each check, so an early check with many problems can
// crowd out the lines of later ones. The list is still empty only when nothing was reported.
constexpr int kMaxReported = 20;

void Report(QStringList& problems, const QString& problem) {
    if (problems.size() < kMaxReported)
        problems << problem;
}

// A segment of zero length counts as horizontal, so callers that need a direction must leave it
// out themselves.
bool Horizontal(const QLine& line) {
    return line.y1() == line.y2();
}

// Both ends belong to the segment, and min and max allow it to be drawn in either direction. A
// line that is not horizontal is taken as vertical at x1.
bool OnSegment(QPoint p, const QLine& line) {
    if (Horizontal(line))
        return p.y() == line.y1() && p.x() >= std::min(line.x1(), line.x2()) &&
               p.x() <= std::max(line.x1(), line.x2());
    return p.x() == line.x1() && p.y() >= std::min(line.y1(), line.y2()) &&
           p.y() <= std::max(line.y1(), line.y2());
}

// Two segments of one wire meet: an end of one on the other, or crossing
// (a junction of the wire).
bool Touch(const QLine& a, const QLine& b) {
    // Covers corners, T junctions and collinear overlap, since in each of them an end of one
    // segment lies on the other.
    if (OnSegment(a.p1(), b) || OnSegment(a.p2(), b) || OnSegment(b.p1(), a) || OnSegment(b.p2(), a))
        return true;
    // What remains is a true crossing, as (0,5)-(10,5) with (4,0)-(4,9), which meet at (4,5). Two
    // parallel segments fail the test below, whichever of them becomes h.
    const QLine& h = Horizontal(a) ? a : b;
    const QLine& v = Horizontal(a) ? b : a;
    return Horizontal(h) && !Horizontal(v) && OnSegment(QPoint(v.x1(), h.y1()), h) &&
           OnSegment(QPoint(v.x1(), h.y1()), v);
}

// Whether what lies in `scope` is drawn inside the open box `box` (at any depth).
bool InsideBox(const Module& module, int scope, const DrawnSymbol& box) {
    // Only for an instance is `ref` comparable with a scope, which is an index into Instances().
    if (box.kind != NodeKind::Instance)
        return false;
    // Climbs from the scope through its parents until the box is found or a negative index marks
    // the top level. A box does not lie inside itself, as its own scope is its parent.
    for (; scope >= 0; scope = module.Instances()[scope].parent)
        if (scope == box.ref)
            return true;
    return false;
}

void CheckOverlaps(const Sheet& sheet, const Module& module, QStringList& problems) {
    QVector<int> order;
    for (int s = 0; s < sheet.symbols.size(); ++s)
        if (sheet.symbols[s].kind != NodeKind::HierPort)
            order << s;
    // Sorted by left edge, a symbol has to be compared only with earlier ones that still reach it.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return sheet.symbols[a].body.left() < sheet.symbols[b].body.left(); });
    QVector<int> active;
    for (int s : order) {
        const QRect& body = sheet.symbols[s].body;
        // Later bodies start no further left, so a symbol that ends before this one cannot meet
        // any of them either.
        active.removeIf([&](int a) { return sheet.symbols[a].body.right() < body.left(); });
        for (int a : active) {
            const DrawnSymbol& x = sheet.symbols[a];
            const DrawnSymbol& y = sheet.symbols[s];
            const QRect common = x.body.intersected(body);
            // A shared row or column one pixel wide is allowed. A body from 0 to 9 may touch one
            // that starts at 9, but one that starts at 8 shares two columns and is reported.
            // InsideBox is asked both ways because either symbol may be the open box.
            if (common.width() > 1 && common.height() > 1 && !InsideBox(module, x.scope, y) &&
                !InsideBox(module, y.scope, x))
                Report(problems, QStringLiteral("symbols %1 and %2 overlap").arg(a).arg(s));
        }
        active << s;
    }
}

void CheckPinSides(const Sheet& sheet, QStringList& problems) {
    for (int s = 0; s < sheet.symbols.size(); ++s) {
        const DrawnSymbol& symbol = sheet.symbols[s];
        if (symbol.kind != NodeKind::Instance)
            continue;
        const QRect& body = symbol.body;
        for (int p = 0; p < symbol.geometry->pins.size(); ++p) {
            const GeomPin& pin = symbol.geometry->pins[p];
            // Pin ends are stored relative to the symbol's origin, while the body is already in
            // sheet coordinates.
            const QPoint end = symbol.origin + pin.end;
            bool ok = true;
            // An end exactly on the edge of the body passes. Y grows downwards, so the top side
            // has the smaller values.
            switch (pin.side) {
            case PinSide::Left:
                ok = end.x() <= body.left();
                break;
            case PinSide::Right:
                ok = end.x() >= body.right();
                break;
            case PinSide::Top:
                ok = end.y() <= body.top();
                break;
            case PinSide::Bottom:
                ok = end.y() >= body.bottom();
                break;
            // A pin without a known side has no rule to break.
            case PinSide::Unknown:
                break;
            }
            if (!ok)
                Report(problems, QStringLiteral("pin %1 of symbol %2 is not on its side").arg(p).arg(s));
        }
    }
}

QVector<QVector<QLine>> WireSegments(const Sheet& sheet, QStringList& problems) {
    // One entry per wire, empty for a wire without lines, so the index is the same as in
    // sheet.wireNets.
    QVector<QVector<QLine>> segments(sheet.wireNets.size());
    for (const DrawnWire& wire : sheet.wires) {
        if (wire.line.x1() != wire.line.x2() && wire.line.y1() != wire.line.y2())
            Report(problems, QStringLiteral("wire segment of wire %1 is not orthogonal").arg(wire.wire));
        // A slanted line is kept after it is reported, so the connection check still sees all
        // lines of the wire.
        segments[wire.wire] << wire.line;
    }
    return segments;
}

void CheckConnections(const Sheet& sheet, const QVector<QVector<QLine>>& segments, QStringList& problems) {
    for (int w = 0; w < sheet.wireNets.size(); ++w) {
        const WireNet& wire = sheet.wireNets[w];
        const QVector<QLine>& lines = segments[w];
        // Neither a wire marked large nor one without lines is expected to join its pins here.
        if (wire.large || lines.isEmpty())
            continue;
        // Union-find over the segments: each starts as its own piece and every touching pair is
        // merged. With three segments of which only 0 and 1 touch, two roots remain and the wire
        // is reported as two pieces.
        QVector<int> parent(lines.size());
        std::iota(parent.begin(), parent.end(), 0);
        // A std::function because the lambda calls itself. It also points each visited entry
        // straight at its root, which keeps later lookups short.
        std::function<int(int)> find = [&](int i) {
            return parent[i] == i ? i : parent[i] = find(parent[i]);
        };
        for (int i = 0; i < lines.size(); ++i)
            for (int j = i + 1; j < lines.size(); ++j)
                if (Touch(lines[i], lines[j]))
                    parent[find(i)] = find(j);
        QSet<int> components;
        for (int i = 0; i < lines.size(); ++i)
            components.insert(find(i));
        if (components.size() > 1) {
            QString pieces;
            // The number after # is the root of the segment's piece, so segments with the same
            // number hang together. The index comes from the element's address, which requires
            // iterating by reference.
            for (const QLine& l : lines)
                pieces += QStringLiteral(" (%1,%2)-(%3,%4)#%5")
                              .arg(l.x1())
                              .arg(l.y1())
                              .arg(l.x2())
                              .arg(l.y2())
                              .arg(find(static_cast<int>(&l - lines.data())));
            Report(problems, QStringLiteral("wire %1 falls apart into %2 pieces:%3")
                                 .arg(w)
                                 .arg(components.size())
                                 .arg(pieces));
        }
        // Works on a copy, so the source can join the sinks. A negative source symbol means that
        // there is no driving pin to reach.
        QVector<WireNet::End> ends = wire.sinks;
        if (wire.source.symbol >= 0)
            ends << wire.source;
        for (const WireNet::End& end : ends) {
            // A pin may lie anywhere on a segment, not just at its end.
            const bool reached =
                std::any_of(lines.begin(), lines.end(), [&](const QLine& l) { return OnSegment(end.at, l); });
            if (!reached)
                Report(
                    problems,
                    QStringLiteral("wire %1 misses its pin at %2,%3").arg(w).arg(end.at.x()).arg(end.at.y()));
        }
    }
}

// A wire can carry several nets, and one in common is enough. A wire with an empty net list shares
// with no other.
bool SameNet(const WireNet& a, const WireNet& b) {
    for (int net : a.nets)
        if (b.nets.contains(net))
            return true;
    return false;
}

void CheckParallel(const Sheet& sheet, QStringList& problems) {
    // Horizontal and vertical segments are checked in separate passes, so a crossing of two nets
    // is never taken for a meeting.
    for (const bool horizontal : {true, false}) {
        std::map<int, QVector<int>> lines; // by the coordinate they run along
        for (int i = 0; i < sheet.wires.size(); ++i) {
            const QLine& line = sheet.wires[i].line;
            // A segment of zero length runs in no direction and would otherwise be counted as
            // horizontal.
            if (line.p1() == line.p2() || Horizontal(line) != horizontal)
                continue;
            lines[horizontal ? line.y1() : line.x1()] << i;
        }
        auto low = [&](int i) {
            const QLine& l = sheet.wires[i].line;
            return horizontal ? std::min(l.x1(), l.x2()) : std::min(l.y1(), l.y2());
        };
        auto high = [&](int i) {
            const QLine& l = sheet.wires[i].line;
            return horizontal ? std::max(l.x1(), l.x2()) : std::max(l.y1(), l.y2());
        };
        for (auto& [at, group] : lines) {
            std::sort(group.begin(), group.end(), [&](int a, int b) { return low(a) < low(b); });
            QVector<int> active;
            for (int i : group) {
                // The comparison is strict, so segments that share just an end point still meet: 0
                // to 10 and 10 to 20 on one line are compared, 0 to 10 and 11 to 20 are not.
                active.removeIf([&](int a) { return high(a) < low(i); });
                for (int a : active) {
                    const WireNet& x = sheet.wireNets[sheet.wires[a].wire];
                    const WireNet& y = sheet.wireNets[sheet.wires[i].wire];
                    // Segments of one wire may overlap, as may those of two wires with a common
                    // net.
                    if (!SameNet(x, y))
                        Report(problems, QStringLiteral("%1 segments of wires %2 and %3 meet along %4")
                                             .arg(horizontal ? "horizontal" : "vertical")
                                             .arg(sheet.wires[a].wire)
                                             .arg(sheet.wires[i].wire)
                                             .arg(at));
                }
                active << i;
            }
        }
    }
}

// Strongly connected symbols, over driver -> reader.
QVector<int> Components(const Sheet& sheet) {
    // Wires marked large are included here although CheckDirection does not test them, so a loop
    // that closes through one still counts as a loop.
    QVector<QVector<int>> out(sheet.symbols.size());
    for (const WireNet& wire : sheet.wireNets)
        if (wire.source.symbol >= 0)
            for (const WireNet::End& sink : wire.sinks)
                if (sink.symbol >= 0)
                    out[wire.source.symbol] << sink.symbol;
    return StrongComponents(out);
}

void CheckDirection(const Sheet& sheet, QStringList& problems) {
    const QVector<int> component = Components(sheet);
    for (int w = 0; w < sheet.wireNets.size(); ++w) {
        const WireNet& wire = sheet.wireNets[w];
        if (wire.large || wire.source.symbol < 0)
            continue;
        for (const WireNet::End& sink : wire.sinks) {
            // Only a reader strictly to the right passes at once. One at the same x as its driver
            // counts as backwards and needs a loop to excuse it.
            if (sink.symbol < 0 || sink.at.x() > wire.source.at.x())
                continue;
            // Equal component numbers mean that each symbol can be reached from the other, so some
            // wire of the loop has to run back.
            if (component[sink.symbol] != component[wire.source.symbol])
                Report(problems, QStringLiteral("wire %1 runs backwards from symbol %2 (kind %3) at %4,%5 to "
                                                "symbol %6 (kind %7) at %8,%9 outside a loop")
                                     .arg(w)
                                     .arg(wire.source.symbol)
                                     .arg(int(sheet.symbols[wire.source.symbol].kind))
                                     .arg(wire.source.at.x())
                                     .arg(wire.source.at.y())
                                     .arg(sink.symbol)
                                     .arg(int(sheet.symbols[sink.symbol].kind))
                                     .arg(sink.at.x())
                                     .arg(sink.at.y()));
        }
    }
}

// Text boxes have fractional sizes, so up to half a pixel of common width or height is let
// through.
bool Overlap(const QRectF& a, const QRectF& b) {
    const QRectF common = a.intersected(b);
    return common.width() > 0.5 && common.height() > 0.5;
}

// The open box a text lies in: its symbol's, or its wire's scope.
int TextScope(const Sheet& sheet, const PlacedText& text) {
    // A text with a negative symbol belongs to a wire, and then `wire` must be a valid index.
    if (text.symbol >= 0)
        return sheet.symbols[text.symbol].scope;
    return sheet.wireNets[text.wire].scope;
}

QString Describe(const Sheet& sheet, const PlacedText& text) {
    return QStringLiteral("\"%1\" (%2 at %3,%4)")
        .arg(text.text, text.symbol >= 0 ? QStringLiteral("symbol %1 kind %2")
                                               .arg(text.symbol)
                                               .arg(int(sheet.symbols[text.symbol].kind))
                                         : QStringLiteral("wire %1").arg(text.wire))
        .arg(qRound(text.box.left()))
        .arg(qRound(text.box.top()));
}

// Two texts of one symbol drawn as its library or DEF clauses place them:
// their author's choice, not the layout's.
bool OwnDrawing(const Sheet& sheet, const Module& module, const PlacedText& a, const PlacedText& b) {
    // The sign must be tested first: two wire texts may both have a negative symbol and would
    // otherwise look like texts of one symbol.
    if (a.symbol < 0 || a.symbol != b.symbol || sheet.symbols[a.symbol].kind != NodeKind::Instance)
        return false;
    const SymbolType type = module.SymbolOf(sheet.symbols[a.symbol].ref).type;
    return type == SymbolType::Def || type == SymbolType::Ext;
}

// A sweep from left to right over texts (>= 0) and symbol bodies (< 0:
// -1 - symbol).
void CheckTextPlaces(const Sheet& sheet, const Module& module, const QVector<PlacedText>& texts,
                     QStringList& problems) {
    // Both kinds share one list of numbers: symbol 0 becomes -1 and symbol 4 becomes -5, and -1 -
    // (-5) gives 4 again. Starting at -1 keeps symbol 0 apart from text 0.
    QVector<int> order;
    for (int t = 0; t < texts.size(); ++t)
        order << t;
    for (int s = 0; s < sheet.symbols.size(); ++s)
        if (sheet.symbols[s].kind != NodeKind::HierPort)
            order << -1 - s;
    auto rect = [&](int item) { return item >= 0 ? texts[item].box : QRectF(sheet.symbols[-1 - item].body); };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return rect(a).left() < rect(b).left(); });
    QVector<int> active;
    for (int item : order) {
        const QRectF box = rect(item);
        active.removeIf([&](int a) { return rect(a).right() < box.left(); });
        for (int other : active) {
            // Two symbols are skipped here, as CheckOverlaps already compares them.
            if (!Overlap(rect(other), box) || (item < 0 && other < 0))
                continue;
            // At least one of the pair is a text at this point. If both are, `symbolItem` holds
            // the second text and is not negative, which the next test uses to tell the cases
            // apart.
            const int text = item >= 0 ? item : other;
            const int symbolItem = item >= 0 ? other : item;
            if (symbolItem >= 0) {
                if (OwnDrawing(sheet, module, texts[other], texts[item]))
                    continue;
                Report(problems, QStringLiteral("texts %1 and %2 overlap")
                                     .arg(Describe(sheet, texts[other]), Describe(sheet, texts[item])));
                continue;
            }
            const int symbol = -1 - symbolItem;
            // A text may lie over its own symbol, and over an open box that contains it at any
            // depth.
            if (texts[text].symbol != symbol &&
                !InsideBox(module, TextScope(sheet, texts[text]), sheet.symbols[symbol]))
                Report(problems, QStringLiteral("text %1 lies over symbol %2 (kind %3)")
                                     .arg(Describe(sheet, texts[text]))
                                     .arg(symbol)
                                     .arg(int(sheet.symbols[symbol].kind)));
        }
        // Added after the comparisons, so an item never meets itself.
        active << item;
    }
}

} // namespace

QStringList CheckTexts(const Sheet& sheet, const Module& module, const Properties& properties) {
    QStringList problems;
    // The texts are placed with a measure built from the font in `properties`, so the result
    // depends on the fonts installed.
    const QVector<PlacedText> texts = SheetTexts(sheet, module, properties, TextMeasure(properties.Font()));
    CheckTextPlaces(sheet, module, texts, problems);
    return problems;
}

// The order of the checks is also the order of the lines, and decides which ones are kept once the
// list is full.
QStringList CheckSheet(const Sheet& sheet, const Module& module) {
    QStringList problems;
    CheckOverlaps(sheet, module, problems);
    CheckPinSides(sheet, problems);
    const QVector<QVector<QLine>> segments = WireSegments(sheet, problems);
    CheckConnections(sheet, segments, problems);
    CheckParallel(sheet, problems);
    CheckDirection(sheet, problems);
    return problems;
}

// The pointers lead into `drawing`, so they are valid only while it lives and its pages are not
// changed. The loop must go by reference, or it would store the address of a passing copy.
QVector<const Sheet*> DrawnSheets(const Drawing& drawing) {
    QVector<const Sheet*> sheets;
    for (const Sheet& sheet : drawing.pages)
        sheets << &sheet;
    if (drawing.hasUnsplit)
        sheets << &drawing.unsplit;
    return sheets;
}

QByteArray Fingerprint(const Drawing& drawing) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const Sheet* sheet : DrawnSheets(drawing)) {
        // Letters and separators keep neighbouring numbers apart, so 1,23 and 12,3 give different
        // text. Order counts too: the same symbols listed in another sequence change the digest.
        QString text;
        for (const DrawnSymbol& symbol : sheet->symbols)
            text += QStringLiteral("s%1,%2,%3,%4;")
                        .arg(static_cast<int>(symbol.kind))
                        .arg(symbol.ref)
                        .arg(symbol.origin.x())
                        .arg(symbol.origin.y());
        for (const DrawnWire& wire : sheet->wires)
            text += QStringLiteral("w%1,%2,%3,%4,%5;")
                        .arg(wire.wire)
                        .arg(wire.line.x1())
                        .arg(wire.line.y1())
                        .arg(wire.line.x2())
                        .arg(wire.line.y2());
        for (const DrawnDot& dot : sheet->dots)
            text += QStringLiteral("d%1,%2;").arg(dot.at.x()).arg(dot.at.y());
        hash.addData(text.toUtf8());
    }
    // The result is the raw hash of 20 bytes, not hexadecimal text.
    return hash.result();
}

} // namespace schematic_test
