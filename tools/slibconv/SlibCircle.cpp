/*
 * Copies, tests and writes a circle; a turn moves only its centre, as the radius is the same at
 * every angle.
 */
#include "slibconv/SlibCircle.h"

#include "slibconv/ElementArena.h"
#include "slibconv/SymWriteContext.h"
#include "slibconv/TextFormat.h"

namespace slibconv {

SlibObject* SlibCircle::Transform(ElementArena& arena, double dx, double dy, double angle) const {
    const SlibPoint centre = RotateAndMove({x, y}, dx, dy, angle);
    return arena.Make<SlibCircle>(centre.x, centre.y, r);
}

// A full circle, drawn from its leftmost point through its rightmost point back.
void SlibCircle::WriteSym(SymWriteContext& context) const {
    const long long cx = context.X(x);
    const long long cy = context.Y(y);
    // Rounded once and applied to the rounded centre, so both points lie equally far from it.
    const long long radius = symlib_round(r * context.settings.scale);
    AppendFormat(context.text, "\tarc %lld %lld %lld %lld %lld %lld", cx - radius, cy, cx + radius, cy,
                 cx - radius, cy);
}

bool SlibCircle::HasEndpoint(const SlibGeometry& geometry, double px, double py) const {
    // The centre serves as the endpoint; the test does not look at the rim.
    return geometry.is_near({px, py}, {x, y});
}

void SlibCircle::WriteSlib(std::string& text) const {
    text += "circle(" + FixedList({x, y, r}) + ");\n";
}

} // namespace slibconv
