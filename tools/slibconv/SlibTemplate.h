#pragma once

#include "slibconv/SlibObject.h"

#include <string_view>

namespace slibconv {

// A template reference ("template : name"). It has no geometry: the extents
// it answers are a marker, and the boxes of a symbol leave it out.
class SlibTemplate final : public SlibObject {
public:
    explicit SlibTemplate(std::string_view name) : SlibObject(SlibKind::Template), name(name) {}

    SlibObject* Transform(ElementArena&, double, double, double) const override { return nullptr; }
    void WriteSym(SymWriteContext&) const override {}
    bool HasEndpoint(const SlibGeometry&, double, double) const override { return false; }
    double MaxX(const SlibGeometry&) const override { return kNoExtent; }
    double MaxY(const SlibGeometry&) const override { return kNoExtent; }
    double MinX(const SlibGeometry&) const override { return kNoExtent; }
    double MinY(const SlibGeometry&) const override { return kNoExtent; }
    void WriteSlib(std::string& text) const override;

    static constexpr double kNoExtent = 9999.99;
    std::string_view name;
};

} // namespace slibconv
