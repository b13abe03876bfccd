#pragma once

#include "engine/api/hier.h"

// Calls the function with every child the engine's generator yields for
// (object, its type, child type), in the engine's order.
template <class Function> void ForEachChild(void* object, int type, int childType, Function&& function) {
    hier_gen_struct* generator = hier_gen_create_and_init(object, type, childType);
    for (hier_gen_advance(generator); hier_gen_is_done(generator) == 0; hier_gen_advance(generator)) {
        function(hier_gen_get_current_element(generator));
    }
    hier_gen_destroy(generator);
}
