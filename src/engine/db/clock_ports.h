#pragma once

// Clock ports: a port whose net reaches the clock pin of a flip-flop or latch,
// directly or through a clock port of an instantiated view, carries the
// attribute "_CLOCK" (the browser's clock folder and the constraint pages
// look for it).

#include "engine/db/arena.h"

namespace zorovure::db {

// Marks the clock ports of every view of the arena.
void MarkClockPorts(Arena& arena);

} // namespace zorovure::db
