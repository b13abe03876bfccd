/*
 * Builds the drawn form of a symbol in its own coordinates, with y growing downward: outline,
 * body, pins, texts and bounds. BuildSymbolGeometry picks a builder by symbol type, and each
 * builder sizes the body, fills one pin slot per symbol pin and adds the texts. FinishBounds must
 * run last, because it unites what the builders left. Boxes go through BuildBoxGeometry, which
 * finishes its own bounds and can also leave room for an inside or take fixed pin heights.
 */
#include "widgets/schematic/layout/SymbolGeometry.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <functional>

namespace schematic {

namespace {

constexpr int kPinLength = 10;
constexpr int kBubble = 8;
constexpr int kLabelGap = 3;

// With a grid of 10, 21 becomes 30 and 20 stays 20. A grid of zero or less leaves the value alone,
// which avoids dividing by zero.
int RoundUp(int value, int grid) {
    return grid <= 0 ? value : (value + grid - 1) / grid * grid;
}

// An inout pin counts as a driver, so gates place it with the outputs and an undeclared side
// becomes right.
bool Drives(const SymbolPin& pin) {
    return pin.direction == PinDirection::Output || pin.direction == PinDirection::Inout;
}

// The attach point touches the drawing and the end is where a wire meets the pin.
GeomPin MakePin(const SymbolPin& pin, QPoint attach, QPoint end, PinSide side) {
    GeomPin geom;
    geom.attach = attach;
    geom.end = end;
    geom.side = side;
    geom.bus = pin.bus;
    geom.clock = pin.clock;
    geom.drives = Drives(pin);
    return geom;
}

// Body, pin ends and the texts that can show; attributes differ between
// instances, and each instance's node reserves its own.
void FinishBounds(SymbolGeometry& geom, const GeometrySettings& settings) {
    QRect bounds = geom.body;
    // Points are added as one by one rectangles, since a rectangle of size zero is null and united
    // would ignore it.
    for (const GeomPin& pin : geom.pins)
        bounds = bounds.united(QRect(pin.end, QSize(1, 1))).united(QRect(pin.attach, QSize(1, 1)));
    for (const GeomText& text : geom.texts)
        if (!text.invisible && text.role != TextRole::Attribute)
            bounds = bounds.united(
                settings.measure.Box(text.text, text.pos, text.anchor, text.size).toAlignedRect());
    geom.bounds = bounds;
}

// The labels of a box-like symbol: instance name above, cell name below.
void AddNameLabels(SymbolGeometry& geom, const GeometrySettings& settings, bool gate) {
    // A gate cell font of 0 hides the cell name of gates, while the box font is at least 1 when
    // the settings come from From.
    const int cellFont = gate ? settings.gateCellFont : settings.cellFont;
    // The text stored is the key "@name", not a name. One geometry can thus serve many instances,
    // and ShownText puts in the real string for each.
    if (settings.showInstName)
        AddText(geom, QStringLiteral("@name"), TextAnchor::LowerLeft,
                QPoint(geom.body.left(), geom.body.top() - kLabelGap), settings.instFont,
                TextRole::Attribute);
    if (settings.showCellName && cellFont > 0)
        AddText(geom, QStringLiteral("@cell"), TextAnchor::UpperLeft,
                QPoint(geom.body.left(), geom.body.bottom() + kLabelGap), cellFont, TextRole::Attribute);
}

// Pins of a box by side, in declaration order.
struct SidePins {
    // The values are indexes into the symbol's pins.
    QVector<int> left, right, top, bottom;
};

SidePins SortPins(const Symbol& symbol) {
    SidePins sides;
    for (int p = 0; p < symbol.pins.size(); ++p) {
        switch (EffectiveSide(symbol.pins[p])) {
        case PinSide::Left:
            sides.left << p;
            break;
        case PinSide::Right:
            sides.right << p;
            break;
        case PinSide::Top:
            sides.top << p;
            break;
        case PinSide::Bottom:
            sides.bottom << p;
            break;
        // EffectiveSide has already replaced an unknown side, so this case only completes the
        // switch.
        case PinSide::Unknown:
            sides.left << p;
            break;
        }
    }
    return sides;
}

// Gives 0 for no pins, and rounds up so that the widest name fits whole.
int LongestName(const Symbol& symbol, const QVector<int>& pins, const GeometrySettings& settings) {
    double longest = 0;
    for (int p : pins)
        longest = std::max(longest, settings.measure.Width(symbol.pins[p].name, settings.pinFont));
    return static_cast<int>(std::ceil(longest));
}

// Gate-like symbols: inputs on the left at the pin pitch, one output.
struct GatePins {
    QVector<int> inputs;
    QVector<int> outputs;
};

GatePins SplitGatePins(const Symbol& symbol) {
    GatePins pins;
    // Both lists keep declaration order, which Mux and Bufif1 rely on to tell their inputs apart.
    for (int p = 0; p < symbol.pins.size(); ++p)
        (Drives(symbol.pins[p]) ? pins.outputs : pins.inputs) << p;
    return pins;
}

// attachX gives the x of the symbol's back at a height, so that a pin line touches a curved back.
// With a pitch of 20 the inputs lie at 10, 30 and 50.
void PlaceGateInputs(SymbolGeometry& geom, const Symbol& symbol, const QVector<int>& inputs, int pitch,
                     const std::function<int(int)>& attachX) {
    for (int i = 0; i < inputs.size(); ++i) {
        const int y = pitch / 2 + i * pitch;
        geom.pins[inputs[i]] =
            MakePin(symbol.pins[inputs[i]], QPoint(attachX(y), y), QPoint(-kPinLength, y), PinSide::Left);
    }
}

void PlaceGateOutputs(SymbolGeometry& geom, const Symbol& symbol, const QVector<int>& outputs, int x,
                      int height, int pitch) {
    // Centres the outputs on the middle of the height. For height 40 and pitch 20, one output lies
    // at 20 and two lie at 10 and 30.
    const int first = height / 2 - (static_cast<int>(outputs.size()) - 1) * pitch / 2;
    for (int i = 0; i < outputs.size(); ++i) {
        const int y = first + i * pitch;
        // The end is rounded up to an even x, so an edge at 41 gives 52 and not 51.
        geom.pins[outputs[i]] = MakePin(symbol.pins[outputs[i]], QPoint(x, y),
                                        QPoint(RoundUp(x + kPinLength, 2), y), PinSide::Right);
    }
}

// AND, OR, XOR and their inverted forms; INV and BUF.
SymbolGeometry LogicGate(const Symbol& symbol, const GeometrySettings& settings) {
    SymbolGeometry geom;
    // Pins are stored by index and not appended, so the slots must exist first. Slot p always
    // belongs to the symbol's pin p.
    geom.pins.resize(symbol.pins.size());
    const GatePins pins = SplitGatePins(symbol);
    const int pitch = 2 * settings.grid;
    const bool single = symbol.type == SymbolType::Inv || symbol.type == SymbolType::Buf;
    // Gates other than INV and BUF get at least two rows, even with fewer inputs.
    const int rows = single ? 1 : std::max<int>(2, static_cast<int>(pins.inputs.size()));
    const int h = rows * pitch;
    // With a grid of 10 and three inputs, h is 60; three quarters of that is 45, which rounds up
    // to a width of 50. Two inputs give h 40 and the minimum width of 40.
    const int w = single ? 3 * settings.grid : std::max(4 * settings.grid, RoundUp(h * 3 / 4, settings.grid));
    const bool inverted = symbol.type == SymbolType::Inv || symbol.type == SymbolType::Nand ||
                          symbol.type == SymbolType::Nor || symbol.type == SymbolType::Xnor;
    QPainterPath& path = geom.outline;
    std::function<int(int)> attachX = [](int) { return 0; };
    switch (symbol.type) {
    case SymbolType::Inv:
    case SymbolType::Buf:
        path.moveTo(0, 0);
        path.lineTo(w, h / 2.0);
        path.lineTo(0, h);
        path.closeSubpath();
        break;
    case SymbolType::And:
    case SymbolType::Nand:
        path.moveTo(w / 2.0, h);
        path.lineTo(0, h);
        path.lineTo(0, 0);
        path.lineTo(w / 2.0, 0);
        // Starts at the top of the ellipse and runs clockwise through the right side to the
        // bottom, which is where the path began, so the shape closes.
        path.arcTo(QRectF(0, 0, w, h), 90, -180);
        break;
    default: {
        // OR, NOR, XOR, XNOR: a curved back and a pointed front.
        const double back = w * 0.25;
        path.moveTo(0, 0);
        path.quadTo(w * 0.6, 0, w, h / 2.0);
        path.quadTo(w * 0.6, h, 0, h);
        path.quadTo(back, h / 2.0, 0, 0);
        // The back is a quadratic curve whose control point is at half height, so y is linear in t
        // and x is 2t(1-t) times back. For back 10 and h 40, y 10 gives 3.75, rounded to 4. The
        // values are captured by copy because back goes out of scope before attachX is called.
        attachX = [back, h](int y) {
            const double t = static_cast<double>(y) / h;
            return static_cast<int>(std::lround(2 * t * (1 - t) * back));
        };
        // The extra line runs 6 left of the back, and the inputs end on it instead of on the back:
        // the 4 above becomes -2.
        if (symbol.type == SymbolType::Xor || symbol.type == SymbolType::Xnor) {
            path.moveTo(-6, 0);
            path.quadTo(back - 6, h / 2.0, -6, h);
            attachX = [back, h](int y) {
                const double t = static_cast<double>(y) / h;
                return static_cast<int>(std::lround(2 * t * (1 - t) * back)) - 6;
            };
        }
        break;
    }
    }
    int outX = w;
    // The output starts at the far side of the bubble, so the pin line does not cross it.
    if (inverted) {
        path.addEllipse(QRectF(w, h / 2.0 - kBubble / 2.0, kBubble, kBubble));
        outX = w + kBubble;
    }
    // QRect::right() is left plus width minus 1, so the extra 1 makes right() and bottom() equal w
    // and h, the edges of the outline.
    geom.body = QRect(0, 0, w + 1, h + 1);
    // The body is one row high, so all inputs go to its middle; stepping them by the pitch would
    // put a second one below the body.
    if (single && !pins.inputs.isEmpty()) {
        for (int input : pins.inputs)
            geom.pins[input] =
                MakePin(symbol.pins[input], QPoint(0, h / 2), QPoint(-kPinLength, h / 2), PinSide::Left);
    } else {
        PlaceGateInputs(geom, symbol, pins.inputs, pitch, attachX);
    }
    PlaceGateOutputs(geom, symbol, pins.outputs, outX, h, pitch);
    AddNameLabels(geom, settings, true);
    return geom;
}

// Select first, then the data inputs, then the output.
SymbolGeometry Mux(const Symbol& symbol, const GeometrySettings& settings) {
    SymbolGeometry geom;
    geom.pins.resize(symbol.pins.size());
    GatePins pins = SplitGatePins(symbol);
    // Taking the select out of the list leaves the data inputs numbered from 0, matching their
    // labels.
    const int select = pins.inputs.isEmpty() ? -1 : pins.inputs.takeFirst();
    const int pitch = 2 * settings.grid;
    // The extra grid step makes up for the slanted edges. Two data inputs and a grid of 10 give h
    // 50 and w 30.
    const int h = std::max<int>(2, static_cast<int>(pins.inputs.size())) * pitch + settings.grid;
    const int w = 3 * settings.grid;
    const int slope = settings.grid;
    geom.outline.moveTo(0, 0);
    geom.outline.lineTo(w, slope);
    geom.outline.lineTo(w, h - slope);
    geom.outline.lineTo(0, h);
    geom.outline.closeSubpath();
    geom.body = QRect(0, 0, w + 1, h + 1);
    PlaceGateInputs(geom, symbol, pins.inputs, pitch, [](int) { return 0; });
    // The heights must match those of PlaceGateInputs, so that each number stands beside its pin.
    // Fixed texts are shown whatever the flags say.
    for (int i = 0; i < pins.inputs.size(); ++i)
        AddText(geom, QString::number(i), TextAnchor::CenterLeft, QPoint(2, pitch / 2 + i * pitch), 8,
                TextRole::Fixed);
    if (select >= 0) {
        const int x = w / 2;
        // The lower edge rises by slope over the full width, so at half width it has risen by half
        // of that. With h 50 and a grid of 10, the pin touches it at (15, 45).
        const int bottom = h - slope / 2;
        geom.pins[select] =
            MakePin(symbol.pins[select], QPoint(x, bottom), QPoint(x, h + kPinLength), PinSide::Bottom);
    }
    PlaceGateOutputs(geom, symbol, pins.outputs, w, h, pitch);
    AddNameLabels(geom, settings, true);
    return geom;
}

// Data in, enable on top, output.
SymbolGeometry Bufif1(const Symbol& symbol, const GeometrySettings& settings) {
    SymbolGeometry geom;
    geom.pins.resize(symbol.pins.size());
    const GatePins pins = SplitGatePins(symbol);
    const int h = 3 * settings.grid;
    const int w = 3 * settings.grid;
    geom.outline.moveTo(0, 0);
    geom.outline.lineTo(w, h / 2.0);
    geom.outline.lineTo(0, h);
    geom.outline.closeSubpath();
    geom.body = QRect(0, 0, w + 1, h + 1);
    for (int i = 0; i < pins.inputs.size(); ++i) {
        const int p = pins.inputs[i];
        // The second input is the enable; any other input goes to the middle of the back.
        if (i == 1) {
            const int x = settings.grid;
            // The upper edge runs from (0, 0) to (w, h / 2), so its height at x is x * h / (2 *
            // w). With a grid of 10 that is 5 at x 10.
            geom.pins[p] =
                MakePin(symbol.pins[p], QPoint(x, x * h / (2 * w)), QPoint(x, -kPinLength), PinSide::Top);
        } else {
            geom.pins[p] =
                MakePin(symbol.pins[p], QPoint(0, h / 2), QPoint(-kPinLength, h / 2), PinSide::Left);
        }
    }
    PlaceGateOutputs(geom, symbol, pins.outputs, w, h, 2 * settings.grid);
    AddNameLabels(geom, settings, true);
    return geom;
}

// A resistor to a supply; the pin below (pull-up) or above (pull-down).
SymbolGeometry Pull(const Symbol& symbol, const GeometrySettings& settings) {
    SymbolGeometry geom;
    geom.pins.resize(symbol.pins.size());
    const bool up = symbol.type == SymbolType::Pullup;
    // The drawing has fixed sizes and does not scale with the grid.
    QPainterPath& path = geom.outline;
    path.moveTo(0, 0);
    path.lineTo(0, 6);
    // The zigzag swings between x 5 and -5 at y 8, 12, 16 and 20, then returns to the middle at
    // 24.
    for (int i = 0; i < 4; ++i)
        path.lineTo(i % 2 == 0 ? 5 : -5, 8 + i * 4);
    path.lineTo(0, 24);
    path.lineTo(0, 30);
    if (up) {
        path.moveTo(-8, 0);
        path.lineTo(8, 0);
    } else {
        path.moveTo(-8, 30);
        path.lineTo(8, 30);
        path.moveTo(-5, 33);
        path.lineTo(5, 33);
    }
    // Spans x -8 to 8 and y 0 to 33, which holds both forms; the pull-up itself ends at 30.
    geom.body = QRect(-8, 0, 17, 34);
    for (int p = 0; p < symbol.pins.size(); ++p) {
        geom.pins[p] =
            up ? MakePin(symbol.pins[p], QPoint(0, 30), QPoint(0, 30 + kPinLength), PinSide::Bottom)
               : MakePin(symbol.pins[p], QPoint(0, 0), QPoint(0, -kPinLength), PinSide::Top);
        // MakePin goes by the declared direction, but a pull drives its net whatever its pin
        // declares.
        geom.pins[p].drives = true;
    }
    AddNameLabels(geom, settings, true);
    return geom;
}

// RTL(op): a rounded box with the operator written large.
SymbolGeometry Operator(const Symbol& symbol, const GeometrySettings& settings) {
    SymbolGeometry geom;
    geom.pins.resize(symbol.pins.size());
    const SidePins sides = SortPins(symbol);
    const int pitch = 2 * settings.grid;
    const int rows =
        std::max<int>({2, static_cast<int>(sides.left.size()), static_cast<int>(sides.right.size())});
    const int h = rows * pitch;
    // Leaves one grid step on either side of the operator. A text 25 wide with a grid of 10 needs
    // 45, which rounds up to 50.
    const int w =
        std::max(4 * settings.grid,
                 RoundUp(TextWidth(settings, symbol.op, kCenterTextSize) + 2 * settings.grid, settings.grid));
    geom.outline.addRoundedRect(QRectF(0, 0, w, h), 8, 8);
    geom.body = QRect(0, 0, w + 1, h + 1);
    // Centres a group of pins on the middle of the height, unlike BuildBoxGeometry, which counts
    // its rows from the top.
    auto place = [&](const QVector<int>& pins, bool left) {
        const int first = h / 2 - (static_cast<int>(pins.size()) - 1) * pitch / 2;
        for (int i = 0; i < pins.size(); ++i) {
            const int y = first + i * pitch;
            const int x = left ? 0 : w;
            geom.pins[pins[i]] =
                MakePin(symbol.pins[pins[i]], QPoint(x, y), QPoint(left ? -kPinLength : w + kPinLength, y),
                        left ? PinSide::Left : PinSide::Right);
            // Pin names appear only for a gate pin font above 2, so small values switch them off.
            if (settings.showPinName && settings.gatePinFont > 2)
                AddText(geom, symbol.pins[pins[i]].name,
                        left ? TextAnchor::CenterLeft : TextAnchor::CenterRight, QPoint(left ? 2 : w - 2, y),
                        settings.gatePinFont, TextRole::PinName, pins[i]);
        }
    };
    // This shape has pins on two sides only: top pins follow the left ones and bottom pins follow
    // the right ones.
    place(sides.left + sides.top, true);
    place(sides.right + sides.bottom, false);
    geom.centerText = symbol.op;
    AddNameLabels(geom, settings, true);
    return geom;
}

// The result is null when the symbol has neither paths nor arcs, which Drawn tests for. An arc
// counts by its three given points.
QRect DrawingBounds(const Symbol& symbol) {
    QRect bounds;
    for (const QVector<QPoint>& path : symbol.paths)
        for (const QPoint& p : path)
            bounds = bounds.united(QRect(p, QSize(1, 1)));
    for (const SymbolArc& arc : symbol.arcs)
        for (const QPoint& p : {arc.start, arc.mid, arc.end})
            bounds = bounds.united(QRect(p, QSize(1, 1)));
    return bounds;
}

// Distance of a point outside a rectangle (0 inside).
int Outside(const QRect& rect, QPoint p) {
    // The distances along the two axes are added. For a rectangle from 0 to 40, the point (45, -3)
    // is 5 + 3 = 8 outside.
    const int dx = std::max({rect.left() - p.x(), 0, p.x() - rect.right()});
    const int dy = std::max({rect.top() - p.y(), 0, p.y() - rect.bottom()});
    return dx + dy;
}

// A pin drawn inside its symbol reaches out to the side it faces, so that
// wires meet it outside the drawing.
QPoint OutsideBody(const QRect& body, QPoint end, PinSide side) {
    // Only the coordinate across the side changes, so the pin stays on its line. With the right
    // edge at 40, an end at x 30 moves to 45, and one at 40 or beyond stays.
    constexpr int kReach = 5;
    switch (side) {
    case PinSide::Left:
        return end.x() <= body.left() ? end : QPoint(body.left() - kReach, end.y());
    case PinSide::Right:
        return end.x() >= body.right() ? end : QPoint(body.right() + kReach, end.y());
    case PinSide::Top:
        return end.y() <= body.top() ? end : QPoint(end.x(), body.top() - kReach);
    case PinSide::Bottom:
        return end.y() >= body.bottom() ? end : QPoint(end.x(), body.bottom() + kReach);
    case PinSide::Unknown:
        break;
    }
    return end;
}

// The side is the direction from attach to end, with ties going to left or right. An offset of
// (-10, 3) gives left. The declared side counts only when both points coincide.
PinSide SideFromGeometry(QPoint end, QPoint attach, PinSide declared) {
    const int dx = end.x() - attach.x();
    const int dy = end.y() - attach.y();
    if (dx == 0 && dy == 0)
        return declared;
    if (std::abs(dx) >= std::abs(dy))
        return dx < 0 ? PinSide::Left : PinSide::Right;
    return dy < 0 ? PinSide::Top : PinSide::Bottom;
}

void AddArc(QPainterPath& path, const SymbolArc& arc) {
    const QPointF s = arc.start, m = arc.mid, e = arc.end;
    // Equal start and end mean a full circle, with the middle point opposite the start.
    if (s == e) {
        const QPointF center = (s + m) / 2;
        const double r = QLineF(s, m).length() / 2;
        path.addEllipse(center, r, r);
        return;
    }
    const double d = 2 * (s.x() * (m.y() - e.y()) + m.x() * (e.y() - s.y()) + e.x() * (s.y() - m.y()));
    // d is zero when the three points lie on one line. No circle passes through them then, and
    // dividing by d would fail, so a straight line is drawn.
    if (std::fabs(d) < 1e-9) {
        path.moveTo(s);
        path.lineTo(e);
        return;
    }
    auto sq = [](QPointF p) { return p.x() * p.x() + p.y() * p.y(); };
    // The centre is the point at equal distance from all three. For (10, 0), (0, 10) and (-10, 0),
    // d is 400, the centre is (0, 0) and the radius 10.
    const QPointF c((sq(s) * (m.y() - e.y()) + sq(m) * (e.y() - s.y()) + sq(e) * (s.y() - m.y())) / d,
                    (sq(s) * (e.x() - m.x()) + sq(m) * (s.x() - e.x()) + sq(e) * (m.x() - s.x())) / d);
    const double r = QLineF(c, s).length();
    // y is negated because it grows downward, while arcTo counts angles counter-clockwise.
    auto angle = [&](QPointF p) { return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180.0 / M_PI; };
    // The second fmod brings negative angles into the range from 0 up to 360.
    auto wrap = [](double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); };
    const double as = angle(s);
    const double toEnd = wrap(angle(e) - as);
    const double toMid = wrap(angle(m) - as);
    // Of the two ways round, the one that passes the middle point is taken. In the example the end
    // is at 180 and the middle at 270, so the sweep is 180 - 360 = -180, clockwise through (0,
    // 10).
    const double sweep = toMid <= toEnd ? toEnd : toEnd - 360.0;
    path.moveTo(s);
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), as, sweep);
}

// DEF and library symbols: drawn as given; pins without a place go on the
// sides of the drawing.
SymbolGeometry Drawn(const Symbol& symbol, const GeometrySettings& settings) {
    SymbolGeometry geom;
    for (const QVector<QPoint>& points : symbol.paths) {
        // Each path must hold at least one point, as front() is not valid on an empty list.
        geom.outline.moveTo(points.front());
        for (int i = 1; i < points.size(); ++i)
            geom.outline.lineTo(points[i]);
    }
    for (const SymbolArc& arc : symbol.arcs)
        AddArc(geom.outline, arc);
    const QRect drawing = DrawingBounds(symbol);
    // A symbol without a drawing still gets a body, so that its pins have edges to sit on.
    geom.body = drawing.isNull() ? QRect(0, 0, 4 * settings.grid, 2 * settings.grid) : drawing;
    const SidePins sides = SortPins(symbol);
    geom.pins.resize(symbol.pins.size());
    int autoLeft = 0, autoRight = 0;
    for (int p = 0; p < symbol.pins.size(); ++p) {
        const SymbolPin& pin = symbol.pins[p];
        if (pin.end && pin.attach) {
            QPoint end = *pin.end, attach = *pin.attach;
            // The point farther outside the body becomes the end, whichever way round the symbol
            // gave the two, so that wires arrive from outside.
            if (Outside(geom.body, attach) > Outside(geom.body, end))
                std::swap(end, attach);
            const PinSide side = SideFromGeometry(end, attach, EffectiveSide(pin));
            geom.pins[p] = MakePin(pin, attach, OutsideBody(geom.body, end, side), side);
        } else {
            // The counters advance only for pins without a place, so these fill rows from the top
            // without gaps. With a grid of 10 they lie 10, 30 and 50 below the top.
            const bool left = sides.left.contains(p) || sides.top.contains(p);
            const int y =
                geom.body.top() + settings.grid + (left ? autoLeft++ : autoRight++) * 2 * settings.grid;
            const int x = left ? geom.body.left() : geom.body.right();
            geom.pins[p] = MakePin(pin, QPoint(x, y), QPoint(left ? x - kPinLength : x + kPinLength, y),
                                   left ? PinSide::Left : PinSide::Right);
        }
        // A drawn symbol shows a pin name only where it gives a position for it.
        if (pin.nameDisplay) {
            AddText(geom, pin.name, pin.nameDisplay->anchor, pin.nameDisplay->pos, pin.nameDisplay->size,
                    TextRole::PinName, p);
            geom.texts.back().invisible = pin.nameDisplay->invisible;
        }
    }
    // Stretches the body over the rows of automatic pins: three on one side with a grid of 10 need
    // 60. Only the bottom moves, so the left and right edges used for those pins still hold.
    geom.body.setBottom(
        std::max(geom.body.bottom(), geom.body.top() + std::max(autoLeft, autoRight) * 2 * settings.grid));
    for (const SymbolText& text : symbol.texts) {
        AddText(geom, text.text, text.anchor, text.pos, text.size, TextRole::Fixed);
        geom.texts.back().invisible = text.invisible;
    }
    // The key is stored and looked up for each instance. AddNameLabels is not called for these
    // symbols, so names appear only where their own attributes place them.
    for (const AttrDisplay& attr : symbol.attrs) {
        AddText(geom, attr.key, attr.anchor, attr.pos, attr.size, TextRole::Attribute);
        geom.texts.back().invisible = attr.invisible;
    }
    return geom;
}

} // namespace

// Raises the values to limits that the builders depend on. The grid is at least 2, so no size or
// divisor becomes zero, and maxWidth is not below minWidth, which std::clamp requires. The two
// gate fonts may be 0, which hides their texts.
GeometrySettings GeometrySettings::From(const Properties& properties) {
    GeometrySettings s;
    s.grid = std::max(2, properties.Int(PropertyId::Grid));
    s.pinGrid = std::max(s.grid, properties.Int(PropertyId::Boxpingrid));
    s.minWidth = std::max(s.grid, properties.Int(PropertyId::Boxminwidth));
    s.minHeight = std::max(s.grid, properties.Int(PropertyId::Boxminheight));
    s.maxWidth = std::max(s.minWidth, properties.Int(PropertyId::Boxmaxwidth));
    s.pinFont = std::max(1, properties.Int(PropertyId::Boxpinfontsize));
    s.instFont = std::max(1, properties.Int(PropertyId::Boxinstfontsize));
    s.cellFont = std::max(1, properties.Int(PropertyId::Boxfontsize));
    s.gateCellFont = std::max(0, properties.Int(PropertyId::Gatecellname));
    s.gatePinFont = std::max(0, properties.Int(PropertyId::Gatepinname));
    s.showCellName = properties.Flag(PropertyId::Showcellname);
    s.showInstName = properties.Flag(PropertyId::Showinstname);
    s.showPinName = properties.Flag(PropertyId::Showpinname);
    s.measure = TextMeasure(properties.Font());
    return s;
}

int TextWidth(const GeometrySettings& settings, const QString& text, int size) {
    return static_cast<int>(std::ceil(settings.measure.Width(text, size)));
}

void AddText(SymbolGeometry& geom, const QString& text, TextAnchor anchor, QPoint pos, int size,
             TextRole role, int pin) {
    GeomText t;
    t.text = text;
    t.anchor = anchor;
    t.pos = pos;
    t.size = size;
    t.role = role;
    t.pin = pin;
    geom.texts << t;
}

// The anchor says which point of the text lies at the given position. The first switch settles x
// and the second y, with left and upper anchors needing no shift. A 30 by 10 text anchored lower
// right at (100, 50) starts at (70, 40).
QRectF AnchoredRect(QPointF at, TextAnchor anchor, double width, double height) {
    double x = at.x(), y = at.y();
    switch (anchor) {
    case TextAnchor::LowerCenter:
    case TextAnchor::Center:
    case TextAnchor::UpperCenter:
        x -= width / 2;
        break;
    case TextAnchor::LowerRight:
    case TextAnchor::CenterRight:
    case TextAnchor::UpperRight:
        x -= width;
        break;
    default:
        break;
    }
    switch (anchor) {
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        y -= height;
        break;
    case TextAnchor::CenterLeft:
    case TextAnchor::Center:
    case TextAnchor::CenterRight:
        y -= height / 2;
        break;
    default:
        break;
    }
    return QRectF(x, y, width, height);
}

// Never returns Unknown: a pin without a side goes right if it drives and left otherwise.
PinSide EffectiveSide(const SymbolPin& pin) {
    if (pin.side != PinSide::Unknown)
        return pin.side;
    return Drives(pin) ? PinSide::Right : PinSide::Left;
}

// pinY gives a fixed height for a pin, or kAutoPin to let the row decide. It may be shorter than
// the pin list, so its size is tested before each lookup by pin. An empty inner size means a
// closed box.
SymbolGeometry BuildBoxGeometry(const Symbol& symbol, const GeometrySettings& settings, QSize inner,
                                const QVector<int>& pinY) {
    SymbolGeometry geom;
    geom.pins.resize(symbol.pins.size());
    SidePins sides = SortPins(symbol);
    auto placed = [&](int p) { return p < pinY.size() && pinY[p] != kAutoPin; };
    // A fixed height has meaning only on an upright side, so such top pins move left and such
    // bottom pins move right. They must be copied before they are removed from their old lists
    // below.
    for (int p : sides.top)
        if (placed(p))
            sides.left << p;
    for (int p : sides.bottom)
        if (placed(p))
            sides.right << p;
    sides.top.removeIf(placed);
    sides.bottom.removeIf(placed);
    const int pitch = settings.pinGrid;
    const int rows = std::max<int>(static_cast<int>(sides.left.size()), static_cast<int>(sides.right.size()));
    // Names of top and bottom pins take a row of their own, clear of the
    // names of the pins on the sides.
    const int nameRow = settings.showPinName ? RoundUp(settings.pinFont + kLabelGap, settings.grid) : 0;
    const int topRow = sides.top.isEmpty() ? 0 : nameRow;
    const int bottomRow = sides.bottom.isEmpty() ? 0 : nameRow;
    int h = std::max({settings.minHeight, topRow + rows * pitch + bottomRow, inner.height()});
    const int leftNames = settings.showPinName ? LongestName(symbol, sides.left, settings) : 0;
    const int rightNames = settings.showPinName ? LongestName(symbol, sides.right, settings) : 0;
    // Long names widen the box only up to maxWidth, but the columns and the inside can still push
    // it further below. Names of 60 and 50 with a grid of 10 ask for 130.
    int w = std::clamp(leftNames + rightNames + 2 * settings.grid, settings.minWidth, settings.maxWidth);
    const int columns =
        std::max<int>(static_cast<int>(sides.top.size()), static_cast<int>(sides.bottom.size()));
    // An open box keeps its pin names clear of its inside.
    const bool open = !inner.isEmpty();
    // With names 25 wide and a grid of 10, the pad is 40, and the inside starts at that x.
    const int leftPad = open ? RoundUp(leftNames + settings.grid, settings.grid) : 0;
    const int rightPad = open ? RoundUp(rightNames + settings.grid, settings.grid) : 0;
    w = std::max({w, (columns + 1) * pitch, inner.width() + leftPad + rightPad});
    w = RoundUp(w, settings.grid);
    if (open)
        geom.inner = QRect(QPoint(leftPad, 0), inner);
    // Keeps half a pitch of body below the lowest fixed pin.
    for (int p = 0; p < pinY.size(); ++p)
        if (pinY[p] != kAutoPin)
            h = std::max(h, pinY[p] + pitch / 2);
    h = RoundUp(h, settings.grid);
    geom.outline.addRect(QRectF(0, 0, w, h));
    geom.body = QRect(0, 0, w + 1, h + 1);
    // Reads w and h by reference, so it may run only once both are final.
    auto place = [&](const QVector<int>& pins, PinSide side) {
        for (int i = 0; i < pins.size(); ++i) {
            const int p = pins[i];
            const SymbolPin& pin = symbol.pins[p];
            // Rows start below the name row of the top pins. Pins with a fixed height use up a row
            // number too, so a later automatic pin does not move up. With a pitch of 20 and no
            // name row, the heights are 10, 30 and 50.
            const int along = topRow + pitch / 2 + i * pitch;
            QPoint attach, end;
            TextAnchor anchor = TextAnchor::CenterLeft;
            QPoint label;
            switch (side) {
            case PinSide::Left: {
                const int y = p < pinY.size() && pinY[p] != kAutoPin ? pinY[p] : along;
                attach = QPoint(0, y);
                end = QPoint(-kPinLength, y);
                // In an open box the name stands just above the pin's height instead of centred on
                // it.
                label = open ? QPoint(3, y - 2) : QPoint(3, y);
                anchor = open ? TextAnchor::LowerLeft : TextAnchor::CenterLeft;
                break;
            }
            case PinSide::Right: {
                const int y = p < pinY.size() && pinY[p] != kAutoPin ? pinY[p] : along;
                attach = QPoint(w, y);
                end = QPoint(w + kPinLength, y);
                label = open ? QPoint(w - 3, y - 2) : QPoint(w - 3, y);
                anchor = open ? TextAnchor::LowerRight : TextAnchor::CenterRight;
                break;
            }
            case PinSide::Top:
                // Columns start one pitch in, and the width of at least columns + 1 pitches leaves
                // the same room at the right end.
                attach = QPoint(pitch + i * pitch, 0);
                end = QPoint(attach.x(), -kPinLength);
                label = QPoint(attach.x(), 3);
                anchor = TextAnchor::UpperCenter;
                break;
            default:
                attach = QPoint(pitch + i * pitch, h);
                end = QPoint(attach.x(), h + kPinLength);
                label = QPoint(attach.x(), h - 3);
                anchor = TextAnchor::LowerCenter;
                break;
            }
            geom.pins[p] = MakePin(pin, attach, end, side);
            if (settings.showPinName)
                AddText(geom, pin.name, anchor, label, settings.pinFont, TextRole::PinName, p);
        }
    };
    // Each pin is now in exactly one list, so each slot is filled once.
    place(sides.left, PinSide::Left);
    place(sides.right, PinSide::Right);
    place(sides.top, PinSide::Top);
    place(sides.bottom, PinSide::Bottom);
    AddNameLabels(geom, settings, false);
    FinishBounds(geom, settings);
    return geom;
}

SymbolGeometry BuildSymbolGeometry(const Symbol& symbol, const GeometrySettings& settings) {
    SymbolGeometry geom;
    switch (symbol.type) {
    case SymbolType::Inv:
    case SymbolType::Buf:
    case SymbolType::And:
    case SymbolType::Or:
    case SymbolType::Xor:
    case SymbolType::Nand:
    case SymbolType::Nor:
    case SymbolType::Xnor:
        geom = LogicGate(symbol, settings);
        break;
    case SymbolType::Mux:
        geom = Mux(symbol, settings);
        break;
    case SymbolType::Bufif1:
        geom = Bufif1(symbol, settings);
        break;
    case SymbolType::Pullup:
    case SymbolType::Pulldown:
        geom = Pull(symbol, settings);
        break;
    case SymbolType::Operator:
        geom = Operator(symbol, settings);
        break;
    case SymbolType::Def:
    case SymbolType::Ext:
        geom = Drawn(symbol, settings);
        break;
    case SymbolType::Box:
    case SymbolType::HierBox:
        // Returns at once because the bounds are already finished there; the other builders leave
        // them to the call below.
        return BuildBoxGeometry(symbol, settings, QSize(), {});
    }
    FinishBounds(geom, settings);
    return geom;
}

} // namespace schematic
