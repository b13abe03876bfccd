/*
 * Hands out small blocks carved from 64 KiB chunks and reuses released ones through a free list
 * for each rounded size; larger requests go to the global operator new and delete. Release picks
 * the list from the size alone, so it must get the size the block was allocated with. A free block
 * keeps the list link in its own first bytes. Under AddressSanitizer, memory not handed out is
 * poisoned, so a stray access is reported.
 */
#include "app/toolframe/ContentMemory.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HALVARO_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define HALVARO_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define HALVARO_POISON(block, size) static_cast<void>(0)
#define HALVARO_UNPOISON(block, size) static_cast<void>(0)
#endif

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

struct FreeBlock {
    FreeBlock* next;
};

// A chunk begins with the link to the chunk before it, so every chunk stays
// reachable from the head for the leak checker.
struct ChunkHeader {
    ChunkHeader* previous;
};

struct Carver {
    // Indexed by rounded size / 16: 512 bytes use index 32, hence the one extra entry.
    std::array<FreeBlock*, kLargest / kGrain + 1> freeLists{};
    ChunkHeader* chunks = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

Carver& TheCarver() {
    static Carver carver;
    return carver;
}

std::size_t Rounded(std::size_t size) {
    return (size + kGrain - 1) / kGrain * kGrain;
}

void* Carve(Carver& carver, std::size_t size) {
    // Both pointers start out null, so the first call makes a chunk. Later, a rest too small for
    // the request is given up; it is at most 496 bytes.
    if (static_cast<std::size_t>(carver.end - carver.next) < size) {
        auto* chunk = static_cast<ChunkHeader*>(::operator new(kChunkBytes));
        chunk->previous = carver.chunks;
        carver.chunks = chunk;
        // The header takes a whole grain, though it is smaller, so that blocks stay on 16-byte
        // steps from the chunk's start.
        carver.next = reinterpret_cast<char*>(chunk) + kGrain;
        carver.end = reinterpret_cast<char*>(chunk) + kChunkBytes;
        HALVARO_POISON(carver.next, carver.end - carver.next);
    }
    void* block = carver.next;
    carver.next += size;
    return block;
}

} // namespace

void* ContentMemory::Allocate(std::size_t size) {
    if (size > kLargest) {
        return ::operator new(size);
    }
    const std::size_t rounded = Rounded(size);
    Carver& carver = TheCarver();
    FreeBlock*& list = carver.freeLists[rounded / kGrain];
    void* block = nullptr;
    if (list != nullptr) {
        // The link lies inside the poisoned block, so the block must be opened before next is
        // read.
        HALVARO_UNPOISON(list, rounded);
        block = list;
        list = list->next;
    } else {
        block = Carve(carver, rounded);
    }
    HALVARO_UNPOISON(block, rounded);
    return block;
}

void ContentMemory::Release(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t rounded = Rounded(size);
    FreeBlock*& list = TheCarver().freeLists[rounded / kGrain];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = list;
    list = freed;
    // Poisoned only after the link is written, since writing it later would itself be reported.
    HALVARO_POISON(block, rounded);
}
