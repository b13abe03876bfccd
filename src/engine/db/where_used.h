#pragma once

// Instances that instantiate a view, across arenas: a technology view is
// used by instances of the design arena.

#include <vector>

namespace zorovure::db {

std::vector<void*> WhereUsed(void* view);

} // namespace zorovure::db
