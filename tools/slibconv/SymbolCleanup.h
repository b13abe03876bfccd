#pragma once

#include "slibconv/SlibGeometry.h"
#include "slibconv/SlibObject.h"
#include "slibconv/SlibSettings.h"

namespace slibconv {

class ElementArena;

// The passes that tidy a symbol's elements before it is written: lines split
// where other elements end on them, no zero-length or repeated lines, one
// port per pin with its real extent. Each takes the list and answers its new
// head; new elements go to the end of the list.
class SymbolCleanup {
public:
    SymbolCleanup(const SlibSettings& settings, const SlibGeometry& geometry, ElementArena& arena);

    // The passes the settings ask for, in their order.
    SlibObject* Run(SlibObject* list);

    SlibObject* divide_lines(SlibObject* list);
    SlibObject* delete_zero_length_lines(SlibObject* list);
    SlibObject* delete_duplicate_lines(SlibObject* list);
    SlibObject* convert_pins(SlibObject* list);
    SlibObject* infer_pin_sides(SlibObject* list);

private:
    // Moves B on along lines that go straight on through joints where
    // nothing else meets; absorbed lines leave the list.
    SlibPoint extend_pin(SlibObject*& list, SlibPoint a, SlibPoint b);

    const SlibSettings& settings_;
    const SlibGeometry& geometry_;
    ElementArena& arena_;
};

} // namespace slibconv
