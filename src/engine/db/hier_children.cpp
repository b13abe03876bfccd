/*
 * Drains one generator into a vector, advancing once before the first read because a new generator
 * stands before its first element.
 */
#include "engine/db/hier_children.h"

#include "engine/api/hier.h"

namespace zorovure::db {

std::vector<void*> HierChildren(void* object, int type, int child) {
    std::vector<void*> out;
    hier_gen_struct* gen = hier_gen_create_and_init(object, type, child);
    for (hier_gen_advance(gen); !hier_gen_is_done(gen); hier_gen_advance(gen))
        out.push_back(hier_gen_get_current_element(gen));
    hier_gen_destroy(gen);
    return out;
}

} // namespace zorovure::db
