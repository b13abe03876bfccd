#pragma once

#include <vector>

namespace zorovure::db {

// Everything one generator of the design database yields for (object, its
// type, child type), in the generator's order.
std::vector<void*> HierChildren(void* object, int type, int child);

} // namespace zorovure::db
