#pragma once

#include "slibconv/SlibObject.h"

namespace slibconv {

// An arc from its start (x1, y1) to its end (x2, y2) about its centre (x3, y3).
class SlibArc final : public SlibObject {
public:
    SlibArc(SlibPoint start, SlibPoint end, SlibPoint centre)
        : SlibObject(SlibKind::Arc), x1(start.x), y1(start.y), x2(end.x), y2(end.y), x3(centre.x),
          y3(centre.y) {}

    SlibPoint first() const { return {x1, y1}; }
    SlibPoint second() const { return {x2, y2}; }
    SlibPoint centre() const { return {x3, y3}; }

    SlibObject* Transform(ElementArena& arena, double dx, double dy, double angle) const override;
    void WriteSym(SymWriteContext& context) const override;
    bool HasEndpoint(const SlibGeometry& geometry, double x, double y) const override;
    // The extents take the start and the centre, not the end.
    double MaxX(const SlibGeometry&) const override { return x1 > x3 ? x1 : x3; }
    double MaxY(const SlibGeometry&) const override { return y1 > y3 ? y1 : y3; }
    double MinX(const SlibGeometry&) const override { return x1 < x3 ? x1 : x3; }
    double MinY(const SlibGeometry&) const override { return y1 < y3 ? y1 : y3; }
    void WriteSlib(std::string& text) const override;

    double x1, y1, x2, y2, x3, y3;
};

} // namespace slibconv
