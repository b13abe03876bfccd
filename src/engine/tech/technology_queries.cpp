// What the front end asks of technology libraries: their buffer cells and
// their delay data.

#include "engine/api/hier.h"
#include "engine/db/database.h"
#include "engine/tech/technology_library.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zorovure::db;

// The flag comes in as a pointer to member, so one walk serves all four buffer queries. A cell
// qualifies when any of its views carries the flag. Nothing is appended for a library without
// technology data or for a null array.
void AppendBuffers(void* library, array_t* cells, bool ViewFlags::*flag) {
    Arena* arena = nullptr;
    const Library* object = Get<Library>(library, &arena);
    if (!object || !object->technology || !cells)
        return;
    for (uint32_t cell : object->cells)
        for (uint32_t view : arena->cells[cell].views)
            if (arena->views[view].flags.*flag) {
                // The break after this keeps a cell with several flagged views from being listed
                // twice.
                array_insert_last_ptr(cells, arena->H(kCell, cell));
                break;
            }
}

// Accepts a cell or a view handle. A cell answers through its first view, or null when it has
// none; callers must test the result.
const View* ViewOfCell(void* cell) {
    Arena* arena = nullptr;
    if (const Cell* object = Get<Cell>(cell, &arena))
        return object->views.empty() ? nullptr : &arena->views[object->views.front()];
    return Get<View>(cell);
}

// A table per technology library, kept for the process (the front end may
// walk it at any time); keyed by the library's handle.
struct WireTables {
    WireTables() = default;
    WireTables(const WireTables&) = delete;
    WireTables& operator=(const WireTables&) = delete;
    // The destructor body runs before the members go, so the key strings in `names` outlive the
    // table that points at them. Copying is deleted because two copies would free one table twice.
    ~WireTables() { st_free_table(table); }

    st_table* table = nullptr;
    std::vector<std::unique_ptr<std::string>> names;
};

} // namespace

extern "C" {

void library_get_input_buffers(void* library, array_t* cells, int) {
    AppendBuffers(library, cells, &ViewFlags::inputBuffer);
}
void library_get_output_buffers(void* library, array_t* cells) {
    AppendBuffers(library, cells, &ViewFlags::outputBuffer);
}
void library_get_clk_buffers(void* library, array_t* cells) {
    AppendBuffers(library, cells, &ViewFlags::clockBuffer);
}
void library_get_bidir_buffers(void* library, array_t* cells) {
    AppendBuffers(library, cells, &ViewFlags::bidirBuffer);
}

int is_cell_buf_sig(void* cell) {
    const View* view = ViewOfCell(cell);
    return view && view->flags.bufferSignal ? 1 : 0;
}

// Hands back the handle it was given, so the result doubles as a test for technology data.
void* hier_library_get_elss_library(void* library) {
    const Library* object = Get<Library>(library);
    return object && object->technology ? library : nullptr;
}

st_table* delay_get_wire_tables(void* library) {
    const Library* object = Get<Library>(library);
    if (!object || !object->technology)
        return nullptr;
    const zorovure::tech::TechnologyFile* file = zorovure::tech::LoadedTechnology(object->name);
    if (!file || file->wireLoads.empty())
        return nullptr;
    static std::map<void*, WireTables> tables;
    WireTables& entry = tables[library];
    // Filled on the first request for a library; later calls return the same table.
    if (!entry.table) {
        entry.table =
            st_init_table([](const char* a, const char* b) { return std::strcmp(a, b); }, st_strhash);
        for (const auto& load : file->wireLoads) {
            // The table gets a bare pointer to the name, so each string has its own heap object:
            // growing the vector moves the unique_ptr, not the characters.
            entry.names.push_back(std::make_unique<std::string>(load.name));
            // The value is a number packed into the pointer, not an address: a wire load with 5
            // table entries stores 5. Readers must cast it back and never dereference it.
            st_insert(entry.table, entry.names.back()->data(),
                      reinterpret_cast<char*>(static_cast<intptr_t>(load.table.size())));
        }
    }
    return entry.table;
}

} // extern "C"
