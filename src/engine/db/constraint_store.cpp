/*
 * Keeps constraint records in maps keyed by dotted object names, while attribute names match
 * without regard to case. Set, Remove and Find go through StoredName to learn the spelling on
 * record before they touch an entry. Renaming a library or cell rebuilds the maps under the new
 * keys and also rewrites the object names held inside path exceptions.
 */
#include "engine/db/constraint_store.h"

#include "engine/api/hier.h"

#include <strings.h>

namespace zorovure::db {

namespace {

// The key under `from` (itself or below it) moved under `to`; else the key.
std::string Moved(const std::string& key, const std::string& from, const std::string& to) {
    // The match must end at a dot or at the end of the key: moving ".work.top" to ".work.cpu"
    // turns ".work.top.rtl" into ".work.cpu.rtl" but leaves ".work.top2.rtl" alone.
    if (key.compare(0, from.size(), from) != 0 || (key.size() > from.size() && key[from.size()] != '.'))
        return key;
    return to + key.substr(from.size());
}

template <class Map> void MoveKeys(Map& map, const std::string& from, const std::string& to) {
    Map moved;
    // If a moved key meets one that is already there, the entry later in the old map's order
    // replaces the earlier one.
    for (auto& [key, value] : map)
        moved[Moved(key, from, to)] = std::move(value);
    map.swap(moved);
}

} // namespace

std::string ConstraintViewKey(void* view) {
    void* cell = hier_view_get_owner(view);
    void* library = hier_cell_get_owner(cell);
    if (!cell || !library)
        return "";
    return std::string(".") + hier_library_get_name(library) + "." + hier_cell_get_name(cell) + "." +
           hier_view_get_name(view);
}

ConstraintStore& ConstraintStore::Get() {
    static ConstraintStore store;
    return store;
}

std::string ConstraintStore::StoredName(ConstraintKind kind, const std::string& key,
                                        const std::string& name) const {
    const Objects& objects = Of(kind);
    const auto object = objects.find(key);
    if (object == objects.end())
        return "";
    for (const auto& [stored, value] : object->second)
        if (strcasecmp(stored.c_str(), name.c_str()) == 0)
            return stored;
    return "";
}

void ConstraintStore::Set(ConstraintKind kind, const std::string& key, const std::string& name,
                          const std::string& value) {
    // Dropping the old entry first keeps one spelling: setting "LOC" over a stored "loc" leaves
    // just "LOC".
    Remove(kind, key, name);
    Of(kind)[key][name] = value;
}

void ConstraintStore::Remove(ConstraintKind kind, const std::string& key, const std::string& name) {
    Objects& objects = Of(kind);
    const auto object = objects.find(key);
    if (object == objects.end())
        return;
    const std::string stored = StoredName(kind, key, name);
    object->second.erase(stored);
    // An object leaves the map with its last attribute, so Empty need not look inside the
    // attribute maps.
    if (object->second.empty())
        objects.erase(object);
}

const std::string* ConstraintStore::Find(ConstraintKind kind, const std::string& key,
                                         const std::string& name) const {
    const std::string stored = StoredName(kind, key, name);
    if (stored.empty())
        return nullptr;
    // Points into the store, so it is good only until this attribute is set again, removed or
    // cleared.
    return &Of(kind).at(key).at(stored);
}

void ConstraintStore::RenameLibrary(const std::string& from, const std::string& to) {
    RenameKeys("." + from, "." + to);
}

void ConstraintStore::RenameCell(const std::string& library, const std::string& from, const std::string& to) {
    RenameKeys("." + library + "." + from, "." + library + "." + to);
}

void ConstraintStore::RenameKeys(const std::string& from, const std::string& to) {
    for (Objects& objects : objects_)
        MoveKeys(objects, from, to);
    MoveKeys(paths_, from, to);
    MoveKeys(clocks_, from, to);
    for (auto& [view, paths] : paths_)
        for (ConstraintPath& path : paths)
            for (auto* names : {&path.from, &path.to})
                for (std::string& name : *names)
                    name = Moved(name, from, to);
}

void ConstraintStore::Clear() {
    for (Objects& objects : objects_)
        objects.clear();
    paths_.clear();
    clocks_.clear();
}

bool ConstraintStore::Empty() const {
    for (const Objects& objects : objects_)
        if (!objects.empty())
            return false;
    // Paths() and Clocks() hand out the maps themselves, so a key may stay behind with no paths or
    // a default clock; such entries count as empty.
    for (const auto& [view, paths] : paths_)
        if (!paths.empty())
            return false;
    for (const auto& [view, clock] : clocks_)
        if (clock != ConstraintClock{})
            return false;
    return true;
}

} // namespace zorovure::db
