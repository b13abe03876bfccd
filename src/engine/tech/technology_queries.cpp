// What the front end asks of technology libraries about their delay data.
// The engine keeps no delay data yet: there is no companion library and no
// wire-load table.

#include "engine/api/hier.h"

extern "C" {

void* hier_library_get_elss_library(void*) {
    return nullptr;
}

st_table* delay_get_wire_tables(void*) {
    return nullptr;
}

} // extern "C"
