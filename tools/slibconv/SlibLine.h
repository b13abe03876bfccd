/*
 * A straight segment as a drawing element, held as two end points. Questions about its ends allow
 * the tolerance of the geometry, while its extents and the test for inner points compare exactly.
 */
#pragma once

#include "slibconv/SlibObject.h"

namespace slibconv {

// The ends stay in the order given, which need not be left to right, so the extents compare both
// ends each time.
class SlibLine final : public SlibObject {
public:
    SlibLine(double x1, double y1, double x2, double y2)
        : SlibObject(SlibKind::Line), x1(x1), y1(y1), x2(x2), y2(y2) {}
    SlibLine(SlibPoint first, SlibPoint second) : SlibLine(first.x, first.y, second.x, second.y) {}

    SlibPoint first() const { return {x1, y1}; }
    SlibPoint second() const { return {x2, y2}; }

    SlibObject* Transform(ElementArena& arena, double dx, double dy, double angle) const override;
    void WriteSym(SymWriteContext& context) const override;
    bool HasEndpoint(const SlibGeometry& geometry, double x, double y) const override {
        return geometry.is_near({x, y}, first()) || geometry.is_near({x, y}, second());
    }
    double MaxX(const SlibGeometry&) const override { return x1 > x2 ? x1 : x2; }
    double MaxY(const SlibGeometry&) const override { return y1 > y2 ? y1 : y2; }
    double MinX(const SlibGeometry&) const override { return x1 < x2 ? x1 : x2; }
    double MinY(const SlibGeometry&) const override { return y1 < y2 ? y1 : y2; }
    // Inline, and the cheapest test first: the passes ask this of every pair
    // of elements.
    bool ContainsPoint(const SlibGeometry& geometry, double x, double y) const override {
        if (x > MaxX(geometry) || x < MinX(geometry) || y > MaxY(geometry) || y < MinY(geometry))
            return false;
        // A point within delta of an end counts as that end and not as the inside. This also
        // settles a line of zero length: its box holds one point, which is its end.
        if (HasEndpoint(geometry, x, y))
            return false;
        const double dy = y2 - y1;
        const double dx = x2 - x1;
        if (dy == 0 && y1 == y)
            return true;
        if (dx == 0 && x1 == x)
            return true;
        if (dx == 0 || dy == 0)
            return false;
        const double slope = dy / dx;
        // Exact, without delta: on (0,0)-(4,2) the slope is 0.5, so (2,1) is inside and (2,1.01)
        // is not.
        return y == slope * x + (y1 - slope * x1);
    }
    void WriteSlib(std::string& text) const override;

    double x1, y1, x2, y2;
};

// Both lines lie on one straight line (exact comparisons).
bool is_collinear(const SlibLine& a, const SlibLine& b);
// The line runs along an axis (exact comparison).
bool is_axis_parallel(const SlibLine& line);

} // namespace slibconv
