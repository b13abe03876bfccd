#pragma once

#include <cstddef>

// The memory of design contents: blocks carved from large chunks, one free
// list per size rounded up to 16 bytes. A listing of a large design makes a
// content per object and the store keeps them all, so carving in a line
// beats the general allocator's search, and neighbours stay together.
// Contents are made and dropped on the GUI thread only. Chunks are kept for
// the life of the program and their blocks reused.
class ContentMemory {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};
