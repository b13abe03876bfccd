/*
 * Describes a text element by its anchor and by views of its characters and layer name. All four
 * extents answer the anchor, so a text widens a bounding box by a point and not by its printed
 * width.
 */
#pragma once

#include "slibconv/SlibObject.h"

#include <string_view>

namespace slibconv {

// A text anchored at (x, y), shown on a layer.
class SlibText final : public SlibObject {
public:
    SlibText(std::string_view text, double x, double y, std::string_view layer)
        : SlibObject(SlibKind::Text), x(x), y(y), text(text), layer(layer) {}

    SlibObject* Transform(ElementArena& arena, double dx, double dy, double angle) const override;
    void WriteSym(SymWriteContext& context) const override;
    bool HasEndpoint(const SlibGeometry& geometry, double px, double py) const override;
    double MaxX(const SlibGeometry&) const override { return x; }
    double MaxY(const SlibGeometry&) const override { return y; }
    double MinX(const SlibGeometry&) const override { return x; }
    double MinY(const SlibGeometry&) const override { return y; }
    void WriteSlib(std::string& out) const override;

    double x, y;
    // A view, like layer below: the characters must outlive the element.
    std::string_view text;
    std::string_view layer;
};

} // namespace slibconv
