/*
 * Writes a pin as a symlib port with a name label, and as a slib line, and gives its extents. The
 * direction word decides the side, and the side decides where the port line runs and how the label
 * is anchored. A converted pin uses its conversion point as the other end of the line; any other
 * pin gets a line of the default length, or of no length when its side is unknown. A pin that
 * cannot be written is reported and left out.
 */
#include "slibconv/SlibPin.h"

#include "slibconv/ElementArena.h"
#include "slibconv/SymWriteContext.h"
#include "slibconv/TextFormat.h"

#include <algorithm>

namespace slibconv {

namespace {

// The order matters: the first five values index kSideNames. None has no name there and must be
// turned away before the lookup.
enum class PinSide { Left, Right, Top, Bottom, Unknown, None };

// The comparison is exact, so a direction in lower case gives None.
PinSide SideOf(std::string_view direction) {
    if (direction == "LEFT")
        return PinSide::Left;
    if (direction == "RIGHT")
        return PinSide::Right;
    if (direction == "UP")
        return PinSide::Top;
    if (direction == "DOWN")
        return PinSide::Bottom;
    if (direction == "ANY_ROTATION")
        return PinSide::Unknown;
    return PinSide::None;
}

constexpr const char* kSideNames[] = {"left", "right", "top", "bottom", "unknown"};

// The symlib reader splits a port line at blanks.
bool HoldsBlank(std::string_view name) {
    return name.find_first_of(" \t\r\v\f") != std::string_view::npos;
}

// Whole-number division drops the fraction towards zero: 3 and 4 give 3, -3 and -4 give -3.
long long Average(long long a, long long b) {
    return (a + b) / 2;
}

// Where a pin's port line runs and where its name label goes, in symlib units.
struct PinLines {
    // loc holds x and y of the pin's point, then of the other end, except for an unconverted left
    // pin, whose outer end comes first.
    long long loc[4];
    const char* anchor;
    long long label[2];
};

PinLines LinesOf(const SlibPin& pin, PinSide side, const SymWriteContext& context) {
    const long long X = context.X(pin.x);
    const long long Y = context.Y(pin.y);
    const long long PL = context.settings.default_pin_length;
    if (!pin.converted) {
        switch (side) {
        case PinSide::Left:
            // With X 100, Y 50 and length 10 the port runs from 90 50 to 100 50, and the label's
            // anchor is at 98 48.
            return {{X - PL, Y, X, Y}, "lr", {X - 2, Y - 2}};
        case PinSide::Right:
            return {{X, Y, X + PL, Y}, "ll", {X + 2, Y - 2}};
        case PinSide::Top:
            // Up means a smaller y in symlib units, whereas MaxY adds the reach for the same
            // direction in slib units.
            return {{X, Y, X, Y - PL}, "ll", {X + 2, Y - 2}};
        case PinSide::Bottom:
            return {{X, Y, X, Y + PL}, "ul", {X + 2, Y + 2}};
        default:
            return {{X, Y, X, Y}, "ll", {X + 2, Y - 1}};
        }
    }
    const long long CX = context.X(pin.conv_x);
    const long long CY = context.Y(pin.conv_y);
    switch (side) {
    case PinSide::Left:
        return {{X, Y, CX, CY}, "lr", {Average(X, CX) - 2, Y - 2}};
    case PinSide::Right:
        return {{X, Y, CX, CY}, "ll", {Average(X, CX), Y - 2}};
    case PinSide::Top:
        return {{X, Y, CX, CY}, "ll", {X + 2, Average(Y, CY)}};
    case PinSide::Bottom:
        return {{X, Y, CX, CY}, "ul", {X + 2, Average(Y, CY)}};
    default:
        // Without a known side the line itself decides: ends with nearly the same x make it
        // upright, so the label goes beside its middle; otherwise it goes just above the middle.
        if (context.geometry.is_near(pin.x, pin.conv_x))
            return {{X, Y, CX, CY}, "ll", {X + 2, Average(Y, CY)}};
        return {{X, Y, CX, CY}, "ll", {Average(X, CX), Y - 1}};
    }
}

} // namespace

SlibObject* SlibPin::Transform(ElementArena& arena, double dx, double dy, double angle) const {
    const SlibPoint moved = RotateAndMove(point(), dx, dy, angle);
    // The result is an unconverted pin, and it keeps the direction word as it is, whatever the
    // angle.
    return arena.Make<SlibPin>(name, moved.x, moved.y, direction);
}

void SlibPin::WriteSym(SymWriteContext& context) const {
    const PinSide side = SideOf(direction);
    // Both checks come before anything is appended, so a rejected pin leaves no half-written port
    // in the text.
    if (side == PinSide::None) {
        Print(context.err, "pin ", name, ": unknown direction ", direction, "\n");
        return;
    }
    if (HoldsBlank(name)) {
        Print(context.err, "pin ", name, ": name holds a blank\n");
        return;
    }
    const PinLines lines = LinesOf(*this, side, context);
    // The name is a view that need not end in a NUL, so its length goes along as the precision,
    // which printf formats expect as an int.
    const int nameSize = static_cast<int>(name.size());
    AppendFormat(context.text, "\tport %.*s %s -loc %lld %lld %lld %lld \\\n", nameSize, name.data(),
                 kSideNames[static_cast<int>(side)], lines.loc[0], lines.loc[1], lines.loc[2], lines.loc[3]);
    // Continues the port line, which ended in a backslash. No line end is added here, and an "i"
    // after the font size marks a name that is not displayed.
    AppendFormat(context.text, "\tpinattrdsp @name -%s %lld %lld %d%s", lines.anchor, lines.label[0],
                 lines.label[1], context.settings.font_size, context.settings.display_pin_name ? "" : "i");
}

bool SlibPin::HasEndpoint(const SlibGeometry& geometry, double px, double py) const {
    return geometry.is_near({px, py}, point());
}

double SlibPin::MaxX(const SlibGeometry& geometry) const {
    if (converted)
        return std::max(x, conv_x);
    // With x 3 and a reach of 0.5, a RIGHT pin extends to 3.5, while other directions stop at 3.
    return direction == "RIGHT" ? x + geometry.pin_reach : x;
}

double SlibPin::MaxY(const SlibGeometry& geometry) const {
    if (converted)
        return std::max(y, conv_y);
    return direction == "UP" ? y + geometry.pin_reach : y;
}

double SlibPin::MinX(const SlibGeometry& geometry) const {
    if (converted)
        return std::min(x, conv_x);
    return direction == "LEFT" ? x - geometry.pin_reach : x;
}

double SlibPin::MinY(const SlibGeometry& geometry) const {
    if (converted)
        return std::min(y, conv_y);
    return direction == "DOWN" ? y - geometry.pin_reach : y;
}

void SlibPin::WriteSlib(std::string& text) const {
    text.append("pin(").append(name).append(",").append(FixedList({x, y})).append(",").append(direction);
    text += ");\n";
}

} // namespace slibconv
