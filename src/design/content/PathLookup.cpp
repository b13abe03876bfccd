/*
 * Walks a split path down the engine hierarchy: the view lookup calls the cell lookup, which calls
 * the library lookup, which starts at the global library set. An empty component, or a null from
 * the level above, gives null without an engine search at that level.
 */
#include "design/content/PathLookup.h"

#include "design/content/ContentNames.h"
#include "engine/api/hier.h"

namespace {

QByteArray Component(const QStringList& parts, int typeCode) {
    return GetPathComponent(parts, typeCode).toUtf8();
}

} // namespace

void* FindEngineLibrary(const QStringList& parts) {
    const QByteArray name = Component(parts, HIER_LIBRARY);
    return name.isEmpty() ? nullptr
                          : hier_libset_find_library_by_name(hier_get_global_libset(), name.constData());
}

void* FindEngineCell(const QStringList& parts) {
    void* library = FindEngineLibrary(parts);
    const QByteArray name = Component(parts, HIER_CELL);
    return library == nullptr || name.isEmpty() ? nullptr
                                                : hier_library_find_cell_by_name(library, name.constData());
}

void* FindEngineView(const QStringList& parts) {
    void* cell = FindEngineCell(parts);
    const QByteArray name = Component(parts, HIER_VIEW);
    return cell == nullptr || name.isEmpty() ? nullptr : hier_cell_find_view_by_name(cell, name.constData());
}
