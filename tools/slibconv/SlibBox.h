#pragma once

#include "slibconv/SlibObject.h"

namespace slibconv {

struct SlibBox {
    double MinX = 0;
    double MaxX = 0;
    double MinY = 0;
    double MaxY = 0;
};

// The extents of the drawn elements of a list: the first one's, widened by
// every further one; all 0 when there is none. Templates have no geometry and
// take no part.
SlibBox bounding_box(const SlibObject* list, const SlibGeometry& geometry);
// The same over the body: the drawn elements that are not pins.
SlibBox body_bounding_box(const SlibObject* list, const SlibGeometry& geometry);

} // namespace slibconv
