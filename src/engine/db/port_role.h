#pragma once

// What a port of a technology cell does, as its library says (clock, set,
// reset, ...): the symbol of a flip-flop, multiplexer or tristate buffer
// places its pins by it.

#include <cstdint>

namespace zorovure::db {

enum class PortRole : uint8_t { kNone, kClock, kSet, kReset, kEnable, kData, kData2, kSelect, kOutput };

} // namespace zorovure::db
