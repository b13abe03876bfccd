/*
 * Reads and edits the name and value pairs attached to design objects. A node lists indices into
 * its arena's attribute table, so each access first resolves the handle to a node and arena, then
 * scans that list by exact name. Attributes found this way are handed out as handles, which the
 * name and value getters resolve again.
 */
#include "engine/api/hier.h"
#include "engine/db/attributes.h"
#include "engine/db/database.h"

#include <algorithm>

namespace zorovure::db {

bool SetAttribute(void* object, const std::string& name, const std::string& value) {
    Arena* arena = nullptr;
    Node* node = GetNode(object, &arena);
    if (!node)
        return false;
    for (uint32_t att : node->atts)
        if (arena->atts[att].name == name) {
            arena->atts[att].value = value;
            return true;
        }
    // Reached only when no listed attribute has the name, so setting twice overwrites instead of
    // duplicating.
    arena->AddAtt(node->atts, name, value);
    return true;
}

bool RemoveAttribute(void* object, const std::string& name) {
    Arena* arena = nullptr;
    Node* node = GetNode(object, &arena);
    if (!node)
        return false;
    auto found = std::find_if(node->atts.begin(), node->atts.end(),
                              [&](uint32_t att) { return arena->atts[att].name == name; });
    if (found == node->atts.end())
        return false;
    // Only the node's index goes; the record stays in the arena, so other indices keep their
    // meaning.
    node->atts.erase(found);
    return true;
}

} // namespace zorovure::db

using namespace zorovure::db;

extern "C" {

void* hier_object_find_att_by_name(void* object, const char* name) {
    Arena* arena = nullptr;
    const Node* node = GetNode(object, &arena);
    if (!node || !name)
        return nullptr;
    for (uint32_t att : node->atts)
        if (arena->atts[att].name == name)
            return arena->H(kAtt, att);
    return nullptr;
}

const char* hier_att_get_name(void* att) {
    const Attribute* object = Get<Attribute>(att);
    return object ? object->name.c_str() : "";
}

const char* hier_att_get_value(void* att) {
    const Attribute* object = Get<Attribute>(att);
    return object ? object->value.c_str() : "";
}

hier_att_struct* hier_att_create(const char* name) {
    Arena& root = Database::Get().Root();
    // The new attribute lives in the root arena and is on no object's list.
    root.atts.push_back({name ? name : "", ""});
    return static_cast<hier_att_struct*>(root.H(kAtt, static_cast<uint32_t>(root.atts.size() - 1)));
}

void hier_att_set_value(hier_att_struct* att, const char* value) {
    if (Attribute* object = Get<Attribute>(att))
        object->value = value ? value : "";
}

} // extern "C"
