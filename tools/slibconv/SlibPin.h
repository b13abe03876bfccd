#pragma once

#include "slibconv/SlibObject.h"

#include <string_view>

namespace slibconv {

// A pin at (x, y). A converted pin also has its conversion point: the far end
// of the pin line it absorbed, where it meets the body.
class SlibPin final : public SlibObject {
public:
    SlibPin(std::string_view name, double x, double y, std::string_view direction)
        : SlibObject(SlibKind::Pin), x(x), y(y), name(name), direction(direction) {}
    SlibPin(std::string_view name, SlibPoint point, SlibPoint conversion, std::string_view direction)
        : SlibObject(SlibKind::Pin), x(point.x), y(point.y), conv_x(conversion.x), conv_y(conversion.y),
          name(name), direction(direction), converted(true) {}

    SlibPoint point() const { return {x, y}; }

    SlibObject* Transform(ElementArena& arena, double dx, double dy, double angle) const override;
    void WriteSym(SymWriteContext& context) const override;
    bool HasEndpoint(const SlibGeometry& geometry, double px, double py) const override;
    // A converted pin spans its point and its conversion point; any other
    // pin reaches the pin length beyond its point on its own side.
    double MaxX(const SlibGeometry& geometry) const override;
    double MaxY(const SlibGeometry& geometry) const override;
    double MinX(const SlibGeometry& geometry) const override;
    double MinY(const SlibGeometry& geometry) const override;
    void WriteSlib(std::string& text) const override;

    double x, y;
    double conv_x = 0;
    double conv_y = 0;
    std::string_view name;
    std::string_view direction;
    bool converted = false;
};

} // namespace slibconv
