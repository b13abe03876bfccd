/*
 * Translates between the dotted keys of the constraint store and the live views, ports and nets of
 * the design. SplitKey cuts a key into its parts and ViewKeyOf joins the first three again;
 * FindView and FindObject look those parts up in the global library set, one level at a time.
 * UserViews walks the same levels from the library set down.
 */
#include "engine/constraints/constraint_keys.h"

#include "engine/api/hier.h"
#include "engine/db/hier_children.h"

namespace zorovure::constraints {

std::string ViewKey(void* view) {
    return db::ConstraintViewKey(view);
}

// Fills the parts as it scans, so a false return can leave some of them written. ".a.b.c" gives
// three names and an empty object; ".a.b" fails because the key ends before the third field.
bool SplitKey(const std::string& key, KeyParts& parts) {
    if (key.empty() || key.front() != '.')
        return false;
    std::string* fields[] = {&parts.library, &parts.cell, &parts.view};
    size_t start = 1;
    for (std::string* field : fields) {
        const size_t end = key.find('.', start);
        *field = key.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (field->empty())
            return false;
        if (end == std::string::npos) {
            if (field != fields[2])
                return false;
            parts.object.clear();
            return true;
        }
        start = end + 1;
    }
    // The rest is taken unsplit, so ".a.b.c.d.e[0]" has the object "d.e[0]". A key such as
    // ".a.b.c." fails, as nothing follows the last dot.
    parts.object = key.substr(start);
    return !parts.object.empty();
}

std::string ViewKeyOf(const KeyParts& parts) {
    return "." + parts.library + "." + parts.cell + "." + parts.view;
}

void* FindView(const KeyParts& parts) {
    void* library = hier_libset_find_library_by_name(hier_get_global_libset(), parts.library.c_str());
    void* cell = hier_library_find_cell_by_name(library, parts.cell.c_str());
    return hier_cell_find_view_by_name(cell, parts.view.c_str());
}

void* FindObject(db::ConstraintKind kind, const std::string& key) {
    KeyParts parts;
    if (!SplitKey(key, parts))
        return nullptr;
    void* view = FindView(parts);
    // A key with an object part names no view, and a port or net key needs one.
    if (kind == db::ConstraintKind::kView)
        return parts.object.empty() ? view : nullptr;
    if (parts.object.empty())
        return nullptr;
    return kind == db::ConstraintKind::kPort ? hier_view_find_port_by_name(view, parts.object.c_str())
                                             : hier_view_find_net_by_name(view, parts.object.c_str());
}

std::vector<void*> UserViews() {
    std::vector<void*> views;
    for (void* library : db::HierChildren(hier_get_global_libset(), 0, 1))
        for (void* cell : db::HierChildren(library, 1, 2))
            for (void* view : db::HierChildren(cell, 2, 3))
                if (hier_view_is_user_view(view))
                    views.push_back(view);
    return views;
}

} // namespace zorovure::constraints
