/*
 * Holds a circle by centre and radius and answers its extents directly from them, while copying
 * and writing go through the SlibObject interface.
 */
#pragma once

#include "slibconv/SlibObject.h"

namespace slibconv {

class SlibCircle final : public SlibObject {
public:
    SlibCircle(double x, double y, double r) : SlibObject(SlibKind::Circle), x(x), y(y), r(r) {}

    SlibObject* Transform(ElementArena& arena, double dx, double dy, double angle) const override;
    void WriteSym(SymWriteContext& context) const override;
    bool HasEndpoint(const SlibGeometry& geometry, double px, double py) const override;
    double MaxX(const SlibGeometry&) const override { return x + r; }
    double MaxY(const SlibGeometry&) const override { return y + r; }
    double MinX(const SlibGeometry&) const override { return x - r; }
    double MinY(const SlibGeometry&) const override { return y - r; }
    void WriteSlib(std::string& text) const override;

    // Centre and radius in slib units; the scale is applied only when WriteSym writes them.
    double x, y, r;
};

} // namespace slibconv
