/*
 * Paints one sheet of a schematic and works out which elements take a mark colour. MarksFor turns
 * the highlighted and selected objects into symbol, pin and net indexes through a SheetIndex, and
 * PaintSheet runs a short-lived painter object over the sheet with these marks. The drawing order
 * is frame, wires, symbols and labels, so later groups cover earlier ones. Marks are stored by
 * position in the sheet, so they fit only the sheet whose index produced them. The scale in the
 * options decides the line widths and how much detail is left out.
 */
#include "widgets/schematic/scene/PagePainter.h"

#include "widgets/schematic/layout/DrawingBuilder.h"
#include "widgets/schematic/layout/SheetTexts.h"
#include "widgets/schematic/layout/SymbolGeometry.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace schematic {

namespace {

// Below this many pixels a text is not drawn.
constexpr double kMinTextPixels = 4.0;
// Below this many pixels a symbol is drawn as its box.
constexpr double kMinSymbolPixels = 6.0;
constexpr double kDotRadius = 2.5;

// Only an exact match with the background is replaced, by black on a light background and by white
// on a dark one. Colours that are merely close to it pass unchanged.
QColor Contrasting(const QColor& color, const QColor& background) {
    if (color != background)
        return color;
    return background.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white);
}

// Holds references to everything it is given except the text measure, so it must not outlive the
// arguments. PaintSheet uses it as a temporary for a single call.
class SheetPainter {
public:
    SheetPainter(QPainter& painter, const Sheet& sheet, const Module& module, const Properties& properties,
                 const SheetMarks& marks, const PaintOptions& options)
        : p_(painter), sheet_(sheet), m_(module), props_(properties), marks_(marks), o_(options),
          measure_(properties.Font()) {}

    void Paint() {
        p_.save();
        // Smoothing is switched on only above half a pixel per unit. The surrounding save and
        // restore give the caller its render hints, pen, brush and font back.
        p_.setRenderHint(QPainter::Antialiasing, o_.scale > 0.5);
        Frame();
        Wires();
        Symbols();
        Labels();
        p_.restore();
    }

private:
    QColor Color(PropertyId id) const {
        return o_.grey ? props_.Color(PropertyId::Objectgrey) : props_.Color(id);
    }
    // Grey mode replaces mark colours too, so a marked element then differs from the others only
    // by its heavier line.
    QColor Mark(const QColor& mark) const { return o_.grey ? props_.Color(PropertyId::Objectgrey) : mark; }
    // Lines `units` wide, and never thinner than a device pixel.
    QPen Pen(const QColor& color, double units) const {
        // A cosmetic pen takes its width in device pixels whatever the transform, so the scale is
        // multiplied in here. A bus of 3 units is 6 pixels wide at scale 2, and at scale 0.1 it
        // stays at 1 pixel instead of 0.3.
        QPen pen(color, std::max(1.0, units * o_.scale));
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }
    // A null visible area means that nothing is skipped, which is how a page is painted when no
    // area is set. QRectF::intersects is false for a rectangle without width or height, so callers
    // must pad lines and points before asking.
    bool Visible(const QRectF& rect) const { return o_.visible.isNull() || o_.visible.intersects(rect); }
    // Text of size 10 shows at scale 0.5, where it is 5 pixels high, and is left out at 0.3.
    bool TextShows(int size) const { return size * o_.scale >= kMinTextPixels; }

    void Text(const QString& text, QPointF at, TextAnchor anchor, int size) {
        if (text.isEmpty() || !TextShows(size))
            return;
        p_.setFont(measure_.FontOf(size));
        // drawText takes the baseline start, which is the bottom left of the rectangle CapRect
        // places around the anchor. The caller must have set the pen, since only the font is set
        // here.
        p_.drawText(measure_.CapRect(text, at, anchor, size).bottomLeft(), text);
    }

    void Frame() {
        if (sheet_.frame.isNull())
            return;
        p_.setPen(Pen(Color(PropertyId::Framecolor), 1));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(sheet_.frame);
        const int size = props_.Int(PropertyId::Framefontsize);
        if (!o_.title.isEmpty())
            Text(o_.title, QPointF(sheet_.frame.right() - 10, sheet_.frame.bottom() - 8),
                 TextAnchor::LowerRight, size);
    }

    void Wires() {
        const QColor net = Color(PropertyId::Netcolor);
        const QColor bus = Color(PropertyId::Buscolor);
        // Lines are collected by kind first, so each pen is set once for a whole batch instead of
        // once for each wire.
        QVector<QLine> nets, buses;
        QHash<int, QVector<QLine>> marked;
        for (const DrawnWire& wire : sheet_.wires) {
            // A horizontal or vertical wire has a rectangle without height or width, so one unit
            // is added on each side to let it intersect the visible area.
            if (!Visible(QRectF(wire.line.p1(), wire.line.p2()).normalized().adjusted(-1, -1, 1, 1)))
                continue;
            if (marks_.wireNets.contains(wire.wire))
                marked[wire.wire] << wire.line;
            else
                (sheet_.wireNets[wire.wire].bus ? buses : nets) << wire.line;
        }
        p_.setPen(Pen(net, 1));
        p_.drawLines(nets);
        p_.setPen(Pen(bus, 3));
        p_.drawLines(buses);
        // Marked nets come after all plain ones so that crossing wires do not cover the mark. They
        // are one unit wider than usual: 2 instead of 1 for a net, 4 instead of 3 for a bus.
        for (auto it = marked.cbegin(); it != marked.cend(); ++it) {
            p_.setPen(Pen(Mark(marks_.wireNets.value(it.key())), sheet_.wireNets[it.key()].bus ? 4 : 2));
            p_.drawLines(it.value());
        }
        // Dots disappear once their radius falls below 0.7 pixels, which for a radius of 2.5 units
        // happens at a scale of about 0.28.
        if (kDotRadius * o_.scale >= 0.7) {
            p_.setPen(Qt::NoPen);
            for (const DrawnDot& dot : sheet_.dots) {
                if (!Visible(QRectF(dot.at, QSizeF(1, 1))))
                    continue;
                const bool isBus = sheet_.wireNets[dot.wire].bus;
                QColor color = isBus ? bus : net;
                if (marks_.wireNets.contains(dot.wire))
                    color = Mark(marks_.wireNets.value(dot.wire));
                p_.setBrush(color);
                const double r = isBus ? kDotRadius + 1 : kDotRadius;
                p_.drawEllipse(QPointF(dot.at), r, r);
            }
            // The brush is cleared again so that shapes drawn afterwards are not filled with the
            // last dot's colour.
            p_.setBrush(Qt::NoBrush);
        }
        const int size = props_.Int(PropertyId::Netfontsize);
        for (const DrawnFlag& flag : sheet_.flags) {
            // The padding leaves room for the flag's text, which extends past its line, so the
            // flag is not dropped while part of its text is still in view.
            if (!Visible(QRectF(flag.pin, flag.end).normalized().adjusted(-60, -10, 60, 10)))
                continue;
            const QColor color =
                marks_.wireNets.contains(flag.wire) ? Mark(marks_.wireNets.value(flag.wire)) : net;
            p_.setPen(Pen(color, 1));
            p_.drawLine(flag.pin, flag.end);
            const FlagText place = FlagTextPlace(flag);
            Text(WireLabel(m_, sheet_.wireNets[flag.wire]), place.at, place.anchor, size);
        }
    }

    QColor SymbolColor(const DrawnSymbol& symbol) const {
        switch (symbol.kind) {
        case NodeKind::Instance: {
            static const PropertyId boxes[] = {PropertyId::Boxcolor0, PropertyId::Boxcolor1,
                                               PropertyId::Boxcolor2, PropertyId::Boxcolor3};
            // The colour number comes from the symbol, so it is clamped to the four entries of the
            // table: 7 gives Boxcolor3 and -1 gives Boxcolor0.
            return Color(boxes[std::clamp(m_.SymbolOf(symbol.ref).boxColor, 0, 3)]);
        }
        case NodeKind::Ripper:
            return Color(PropertyId::Rippercolor);
        case NodeKind::Supply:
            return Color(PropertyId::Netcolor);
        default:
            return Color(PropertyId::Portcolor);
        }
    }

    void Symbols() {
        for (int s = 0; s < sheet_.symbols.size(); ++s) {
            const DrawnSymbol& symbol = sheet_.symbols[s];
            // Skipping goes by `bounds`, while the level of detail below is decided by `body`
            // alone.
            if (!Visible(QRectF(symbol.bounds)))
                continue;
            // A hierarchical port shows no outline here, only its texts. These are placed relative
            // to the symbol's origin, hence the translation.
            if (symbol.kind == NodeKind::HierPort) {
                p_.save();
                p_.translate(symbol.origin);
                SymbolTexts(symbol, SymbolColor(symbol));
                p_.restore();
                continue;
            }
            // The position in the sheet's list is the key of the marks, so `s` must be the sheet
            // index and not a count of the symbols painted.
            const bool marked = marks_.symbols.contains(s);
            const QColor color = marked ? Mark(marks_.symbols.value(s)) : SymbolColor(symbol);
            const double width = marked ? 2 : 1;
            // The larger side decides. A body of 40 by 20 units at scale 0.1 is 4 pixels wide and
            // becomes a plain rectangle, while at scale 0.2 it is 8 pixels and drawn in full.
            if (std::max(symbol.body.width(), symbol.body.height()) * o_.scale < kMinSymbolPixels) {
                p_.setPen(Pen(color, width));
                p_.setBrush(Qt::NoBrush);
                p_.drawRect(symbol.body);
                continue;
            }
            Symbol(s, symbol, color, width);
        }
    }

    void Symbol(int index, const DrawnSymbol& symbol, const QColor& color, double width) {
        const SymbolGeometry& geom = *symbol.geometry;
        p_.save();
        // Geometry is stored relative to the symbol's origin, so everything up to the restore uses
        // local coordinates. The plain rectangle in Symbols uses sheet coordinates and needs no
        // translation.
        p_.translate(symbol.origin);
        p_.setPen(Pen(color, width));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(geom.outline);
        if (!geom.fill.isEmpty()) {
            // The fill path is stroked with a heavy pen rather than filled, as the brush is still
            // empty.
            p_.setPen(Pen(color, 3));
            p_.drawPath(geom.fill);
        }
        Pins(index, symbol, width);
        if (!geom.centerText.isEmpty()) {
            p_.setPen(color);
            Text(geom.centerText, geom.body.center(), TextAnchor::Center, kCenterTextSize);
        }
        SymbolTexts(symbol, color);
        p_.restore();
    }

    void Pins(int index, const DrawnSymbol& symbol, double width) {
        const SymbolGeometry& geom = *symbol.geometry;
        if (symbol.kind != NodeKind::Instance)
            return;
        const QColor pinColor = Color(PropertyId::Boxpincolor);
        for (int p = 0; p < geom.pins.size(); ++p) {
            const GeomPin& pin = geom.pins[p];
            // Pins carry marks of their own, found by symbol position and pin position together,
            // so a pin can be marked while its symbol is not.
            const auto mark = marks_.pins.constFind(SheetMarks::PinKey(index, p));
            const bool marked = mark != marks_.pins.cend();
            // A marked pin has the factor 2, and an unmarked one takes over the width of its
            // symbol. An unmarked bus pin on a marked symbol is therefore 3 * 2 = 6 units wide.
            p_.setPen(Pen(marked ? Mark(*mark) : pinColor, (pin.bus ? 3 : 1) * (marked ? 2 : width)));
            if (pin.attach != pin.end)
                p_.drawLine(pin.attach, pin.end);
            if (pin.clock) {
                const QPoint a = pin.attach;
                // The clock wedge has its tip 6 units to the right of the attach point for a left
                // pin, and 6 units to the left for a pin on another side.
                const int d = pin.side == PinSide::Left ? 1 : -1;
                p_.drawPolyline(QPolygon({a + QPoint(0, -4), a + QPoint(6 * d, 0), a + QPoint(0, 4)}));
            }
        }
    }

    void SymbolTexts(const DrawnSymbol& symbol, const QColor& color) {
        const bool invisibles = props_.Flag(PropertyId::Showinvisibles);
        const QColor background = props_.Color(PropertyId::Backgroundcolor);
        for (const GeomText& text : symbol.geometry->texts) {
            if (text.invisible && !invisibles)
                continue;
            const QString shown = ShownText(m_, props_, symbol.kind, symbol.ref, text);
            // Texts start in the symbol's colour, which may be its mark colour. Pin names, the
            // instance name and other attributes have fixed colours, so of the attributes only
            // "@cell" follows a mark.
            QColor textColor = color;
            if (text.role == TextRole::PinName)
                textColor = Color(PropertyId::Boxpincolor);
            else if (text.role == TextRole::Attribute && text.text == QLatin1String("@name"))
                textColor = Color(PropertyId::Boxinstcolor);
            else if (text.role == TextRole::Attribute && text.text != QLatin1String("@cell"))
                textColor = Contrasting(Color(PropertyId::Attrcolor), background);
            p_.setPen(textColor);
            Text(shown, text.pos, text.anchor, text.size);
        }
        if (symbol.kind == NodeKind::HierPort && props_.Flag(PropertyId::Showhierpinname)) {
            // For this kind, `scope` selects the symbol and `ref` is a pin position within it,
            // whereas for an instance `ref` itself selects the symbol. The geometry must have at
            // least one pin, because its side decides where the name goes.
            const SymbolPin& pin = m_.SymbolOf(symbol.scope).pins[symbol.ref];
            const FlagText place = HierPinTextPlace(symbol.geometry->pins.front().side == PinSide::Right);
            p_.setPen(Color(PropertyId::Boxpincolor));
            Text(pin.name, place.at, place.anchor, props_.Int(PropertyId::Boxpinfontsize));
        }
    }

    void Labels() {
        if (!props_.Flag(PropertyId::Shownetname))
            return;
        const QColor net = Color(PropertyId::Netcolor);
        const QColor bus = Color(PropertyId::Buscolor);
        for (const DrawnLabel& label : sheet_.labels) {
            // Labels are tested as an area reaching up by the text size and 200 units to the right
            // of their point, an allowance that avoids measuring each text.
            if (!TextShows(label.size) ||
                !Visible(QRectF(label.at, QSizeF(1, 1)).adjusted(0, -label.size, 200, 0)))
                continue;
            QColor color = sheet_.wireNets[label.wire].bus ? bus : net;
            if (marks_.wireNets.contains(label.wire))
                color = Mark(marks_.wireNets.value(label.wire));
            p_.setPen(color);
            Text(label.text, LabelAnchor(label, measure_), TextAnchor::LowerLeft, label.size);
        }
    }

    QPainter& p_;
    const Sheet& sheet_;
    const Module& m_;
    const Properties& props_;
    const SheetMarks& marks_;
    const PaintOptions& o_;
    const TextMeasure measure_;
};

} // namespace

QColor SelectionColor(const Properties& properties) {
    if (properties.Flag(PropertyId::Selectbycolor9))
        return properties.Color(PropertyId::Objecthighlight9);
    // Orange stands out from the blue symbols, black nets and red highlight.
    return QColor(240, 120, 0);
}

SheetMarks MarksFor(const SheetIndex& index, const Module& module, const Properties& properties) {
    SheetMarks marks;
    // One object may cover several symbols, pins and nets on the sheet, and all of them get the
    // same colour. An object that is not on this sheet adds nothing.
    auto mark = [&](const ObjectKey& key, const QColor& color) {
        const Marked elements = index.Elements(key);
        for (int s : elements.symbols)
            marks.symbols.insert(s, color);
        for (const auto& [s, p] : elements.pins)
            marks.pins.insert(SheetMarks::PinKey(s, p), color);
        for (int w : elements.wireNets)
            marks.wireNets.insert(w, color);
    };
    for (auto it = module.Highlight().cbegin(); it != module.Highlight().cend(); ++it) {
        // The colour number is added to the first highlight property, so the twenty highlight ids
        // must stay consecutive in the enum. Numbers outside 0 to 19 are clamped to the nearest
        // end.
        const auto id = static_cast<PropertyId>(static_cast<int>(PropertyId::Objecthighlight0) +
                                                std::clamp(it.value(), 0, 19));
        mark(it.key(), properties.Color(id));
    }
    const QColor selection = SelectionColor(properties);
    // The selection is marked after the highlight and replaces its colour, so an object that is
    // both shows as selected.
    for (const ObjectKey& key : module.Selection())
        mark(key, selection);
    return marks;
}

void PaintSheet(QPainter& painter, const Sheet& sheet, const Module& module, const Properties& properties,
                const SheetMarks& marks, const PaintOptions& options) {
    SheetPainter(painter, sheet, module, properties, marks, options).Paint();
}

} // namespace schematic
