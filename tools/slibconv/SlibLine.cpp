/*
 * Copies a line segment to a new place, writes it in both output formats and answers two exact
 * questions about its direction. The sym form goes through the context's coordinate conversion,
 * while the slib form keeps the element's own numbers.
 */
#include "slibconv/SlibLine.h"

#include "slibconv/ElementArena.h"
#include "slibconv/SymWriteContext.h"
#include "slibconv/TextFormat.h"

namespace slibconv {

SlibObject* SlibLine::Transform(ElementArena& arena, double dx, double dy, double angle) const {
    return arena.Make<SlibLine>(RotateAndMove(first(), dx, dy, angle),
                                RotateAndMove(second(), dx, dy, angle));
}

void SlibLine::WriteSym(SymWriteContext& context) const {
    AppendFormat(context.text, "\tpath %lld %lld %lld %lld", context.X(x1), context.Y(y1), context.X(x2),
                 context.Y(y2));
}

void SlibLine::WriteSlib(std::string& text) const {
    text += "line(" + FixedList({x1, y1, x2, y2}) + ");\n";
}

bool is_collinear(const SlibLine& a, const SlibLine& b) {
    const double dyA = a.y2 - a.y1;
    const double dxA = a.x2 - a.x1;
    const double dyB = b.y2 - b.y1;
    const double dxB = b.x2 - b.x1;
    // Both lines are level here, so either end of each gives its height.
    if (dyA == 0 && dyB == 0 && a.y1 == b.y2)
        return true;
    if (dxA == 0 && dxB == 0 && a.x1 == b.x2)
        return true;
    if (dyA == 0 || dxA == 0 || dyB == 0 || dxB == 0)
        return false;
    // No zero divisor gets this far. (0,0)-(2,1) and (4,2)-(6,3) both have slope 0.5 and meet the
    // y axis at 0, so they are collinear, gap or not.
    const double slopeA = dyA / dxA;
    const double slopeB = dyB / dxB;
    return slopeA == slopeB && a.y1 - a.x1 * slopeA == b.y1 - b.x1 * slopeB;
}

bool is_axis_parallel(const SlibLine& line) {
    return line.x1 == line.x2 || line.y1 == line.y2;
}

} // namespace slibconv
