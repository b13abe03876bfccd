#pragma once

#include <cstddef>
#include <string_view>

namespace slibconv {

class SlibObject;

// The values the parser keeps on its stack. They are plain so that the
// generated parser may copy them as bytes.

// A scanned text; the conversion keeps its bytes until it ends.
struct TokenText {
    const char* data;
    std::size_t size;

    std::string_view view() const { return {data, size}; }
};

// The elements of a symbol being read, in text order.
struct ElementChain {
    SlibObject* head;
    SlibObject* tail;
    std::size_t count;
};

} // namespace slibconv
