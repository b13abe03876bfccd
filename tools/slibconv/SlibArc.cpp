/*
 * Copies, tests and writes an arc by its three points. Transform turns and moves them all into a
 * new arena element and leaves this one unchanged, so a symbol can be instantiated repeatedly.
 */
#include "slibconv/SlibArc.h"

#include "slibconv/ElementArena.h"
#include "slibconv/SymWriteContext.h"
#include "slibconv/TextFormat.h"

namespace slibconv {

namespace {

// An exact match counts by itself, whatever is_near decides.
bool IsAt(const SlibGeometry& geometry, SlibPoint point, double x, double y) {
    return (point.x == x && point.y == y) || geometry.is_near(point, {x, y});
}

} // namespace

SlibObject* SlibArc::Transform(ElementArena& arena, double dx, double dy, double angle) const {
    return arena.Make<SlibArc>(RotateAndMove(first(), dx, dy, angle), RotateAndMove(second(), dx, dy, angle),
                               RotateAndMove(centre(), dx, dy, angle));
}

// Written from the end through the middle back to the start.
void SlibArc::WriteSym(SymWriteContext& context) const {
    // The sym form holds three points on the curve instead of the centre, so the middle is worked
    // out from it.
    const SlibPoint middle = arc_midpoint(first(), centre(), second());
    AppendFormat(context.text, "\tarc %lld %lld %lld %lld %lld %lld", context.X(x2), context.Y(y2),
                 context.X(middle.x), context.Y(middle.y), context.X(x1), context.Y(y1));
}

bool SlibArc::HasEndpoint(const SlibGeometry& geometry, double x, double y) const {
    return IsAt(geometry, first(), x, y) || IsAt(geometry, second(), x, y);
}

void SlibArc::WriteSlib(std::string& text) const {
    text += "arc(" + FixedList({x1, y1, x2, y2, x3, y3}) + ");\n";
}

} // namespace slibconv
