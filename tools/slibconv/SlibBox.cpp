/*
 * Walks an element list along its next links and merges the elements' own extents into one box.
 * Both public functions share this walk and differ only in whether pins count.
 */
#include "slibconv/SlibBox.h"

namespace slibconv {

namespace {

SlibBox BoxOf(const SlibObject* list, const SlibGeometry& geometry, bool withPins) {
    SlibBox box;
    bool first = true;
    for (const SlibObject* element = list; element; element = element->next) {
        const SlibKind kind = element->Kind();
        if (kind == SlibKind::Template || (kind == SlibKind::Pin && !withPins))
            continue;
        const SlibBox own{element->MinX(geometry), element->MaxX(geometry), element->MinY(geometry),
                          element->MaxY(geometry)};
        // The first element replaces the zeros instead of widening them; otherwise a lone element
        // from x 5 to 8 would give MinX 0.
        if (first) {
            box = own;
            first = false;
            continue;
        }
        if (own.MaxX > box.MaxX)
            box.MaxX = own.MaxX;
        if (own.MaxY > box.MaxY)
            box.MaxY = own.MaxY;
        if (own.MinX < box.MinX)
            box.MinX = own.MinX;
        if (own.MinY < box.MinY)
            box.MinY = own.MinY;
    }
    return box;
}

} // namespace

SlibBox bounding_box(const SlibObject* list, const SlibGeometry& geometry) {
    return BoxOf(list, geometry, true);
}

SlibBox body_bounding_box(const SlibObject* list, const SlibGeometry& geometry) {
    return BoxOf(list, geometry, false);
}

} // namespace slibconv
