#pragma once

// Object handles: opaque pointer-sized values that name (arena, type, index).
// They never point at memory, so an arena can be freed while the front end
// still holds its handles: a handle of a freed arena simply resolves to
// nothing. Arena ids are never reused during the process.

#include <cstdint>

namespace zorovure::db {

enum ObjType : uint8_t {
    kLibset = 0,
    kLibrary = 1,
    kCell = 2,
    kView = 3,
    kInst = 4,
    kNet = 5,
    kPort = 6,
    kPin = 7,
    kAtt = 10,
    kDesc = 11,
    kRel = 12,
};

struct Ref {
    uint32_t arena = 0;
    ObjType type = kLibset;
    uint32_t index = 0;
};

// Bit 62 marks a handle; no user-space pointer has it set.
constexpr uint64_t kHandleTag = uint64_t{1} << 62;

inline void* MakeHandle(uint32_t arena, ObjType type, uint32_t index) {
    const uint64_t bits = kHandleTag | (uint64_t{arena & 0x3FFFFFu} << 40) | (uint64_t{type} << 32) | index;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(bits));
}

inline bool IsHandle(const void* value) {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value));
    return (bits & (uint64_t{3} << 62)) == kHandleTag;
}

inline bool Decode(const void* value, Ref& ref) {
    if (!IsHandle(value))
        return false;
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value));
    ref.arena = static_cast<uint32_t>((bits >> 40) & 0x3FFFFFu);
    ref.type = static_cast<ObjType>((bits >> 32) & 0xFFu);
    ref.index = static_cast<uint32_t>(bits & 0xFFFFFFFFu);
    return true;
}

} // namespace zorovure::db
