// Names, owners, connectivity, buses, look-ups and counts of the design
// objects. A handle of a freed or foreign object answers NULL, 0 or "".

#include "engine/api/hier.h"
#include "engine/db/database.h"
#include "engine/db/name_lookup.h"

#include <cctype>

namespace zorovure::db {

// The lengths are compared first, so the loop can index both strings. The casts keep bytes above
// 127 from reaching tolower as negative values, which would be undefined.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace zorovure::db

namespace {

using namespace zorovure::db;

// The text belongs to the node, so it lasts no longer than the node's name does.
const char* NameOf(const Node* node) {
    return node ? node->name.c_str() : "";
}

// Taking the list as a member pointer lets one null test serve every count function of this kind.
template <class T> int SizeOf(const T* object, std::vector<uint32_t> T::*member) {
    return object ? static_cast<int>((object->*member).size()) : 0;
}

// Turns an optional index into a handle of the same arena; kNone means nothing is connected and
// becomes NULL.
void* IndexHandle(const Arena* arena, ObjType type, int32_t index) {
    return arena && index != kNone ? arena->H(type, static_cast<uint32_t>(index)) : nullptr;
}

} // namespace

extern "C" {

void* hier_get_global_libset(void) {
    return Database::Get().Libset();
}

// Splits a handle into a table number and an index without checking that the object still lives.
// On 0 the outputs are left untouched.
int hier_object_number(void* object, unsigned int* table, unsigned int* index) {
    Ref ref;
    if (!Decode(object, ref))
        return 0;
    // Arena ids take 22 bits: with the type's 8 the table fits 30.
    *table = (ref.arena << 8) | ref.type;
    *index = ref.index;
    return 1;
}

// Counts the objects that share the table number of this handle, so it gives the range for the
// index from hier_object_number. A freed arena counts 0.
unsigned int hier_object_table_size(void* object) {
    Ref ref;
    if (!Decode(object, ref))
        return 0;
    // The libset has no records to count; it exists once, in the root arena.
    if (ref.type == kLibset)
        return ref.arena == kRootArena ? 1 : 0;
    const Arena* arena = Database::Get().Find(ref.arena);
    return arena ? static_cast<unsigned int>(arena->Count(ref.type)) : 0;
}

// LiveType reports a dead or foreign handle as a negative number, which callers of this interface
// see as HIER_UNKNOWN.
int hier_object_type(void* object) {
    const int type = LiveType(object);
    return type < 0 ? HIER_UNKNOWN : type;
}

// The libset is no named node, so its name is fixed here.
const char* hier_libset_get_name(void* libset) {
    return LiveType(libset) == kLibset ? "sx0" : "";
}
const char* hier_library_get_name(void* library) {
    return NameOf(Get<Library>(library));
}
const char* hier_cell_get_name(void* cell) {
    return NameOf(Get<Cell>(cell));
}
const char* hier_view_get_name(void* view) {
    return NameOf(Get<View>(view));
}
const char* hier_inst_get_name(void* inst) {
    return NameOf(Get<Inst>(inst));
}
const char* hier_net_get_name(void* net) {
    return NameOf(Get<Net>(net));
}
const char* hier_port_get_name(void* port) {
    return NameOf(Get<Port>(port));
}

// Every live library belongs to the one libset, so no owner index is read.
void* hier_library_get_owner(void* library) {
    return Get<Library>(library) ? Database::Get().Libset() : nullptr;
}

// Owners are plain indices into the arena of the object itself, so the handle is rebuilt with that
// arena. The view, instance, net, port and pin owners work the same way.
void* hier_cell_get_owner(void* cell) {
    Arena* arena = nullptr;
    const Cell* object = Get<Cell>(cell, &arena);
    return object ? arena->H(kLibrary, object->owner) : nullptr;
}

void* hier_view_get_owner(void* view) {
    Arena* arena = nullptr;
    const View* object = Get<View>(view, &arena);
    return object ? arena->H(kCell, object->owner) : nullptr;
}

void* hier_inst_get_owner(void* inst) {
    Arena* arena = nullptr;
    const Inst* object = Get<Inst>(inst, &arena);
    return object ? arena->H(kView, object->owner) : nullptr;
}

void* hier_net_get_owner(void* net) {
    Arena* arena = nullptr;
    const Net* object = Get<Net>(net, &arena);
    return object ? arena->H(kView, object->owner) : nullptr;
}

void* hier_port_get_owner(void* port) {
    Arena* arena = nullptr;
    const Port* object = Get<Port>(port, &arena);
    return object ? arena->H(kView, object->owner) : nullptr;
}

// A pin stores its port as a full handle, not an index, so the port may be in a different arena.
// It is resolved here so that a port whose arena was freed comes back as NULL and not as a stale
// handle.
void* hier_portinst_get_port(void* pin) {
    const Pin* object = Get<Pin>(pin);
    return object && Get<Port>(object->port) ? object->port : nullptr;
}

void* hier_portinst_get_owner(void* pin) {
    Arena* arena = nullptr;
    const Pin* object = Get<Pin>(pin, &arena);
    return object ? arena->H(kInst, object->owner) : nullptr;
}

// The net is an index in the pin's own arena; an unconnected pin holds kNone and gives NULL.
void* hier_portinst_get_net(void* pin) {
    Arena* arena = nullptr;
    const Pin* object = Get<Pin>(pin, &arena);
    return object ? IndexHandle(arena, kNet, object->net) : nullptr;
}

// The definition is a stored handle too and can outlive its target, hence the second Get.
void* hier_inst_get_defining_view(void* inst) {
    const Inst* object = Get<Inst>(inst);
    return object && Get<View>(object->def) ? object->def : nullptr;
}

void* hier_port_get_net(void* port) {
    Arena* arena = nullptr;
    const Port* object = Get<Port>(port, &arena);
    return object ? IndexHandle(arena, kNet, object->net) : nullptr;
}

// A dead handle gives 0, the same number that marks an input port, so callers who need the
// difference must check the handle first.
int hier_port_get_direction(void* port) {
    const Port* object = Get<Port>(port);
    return object ? object->dir : 0;
}

// The driver is read from the net's record and not searched for among its pins.
void* hier_net_get_driving_inst(void* net) {
    Arena* arena = nullptr;
    const Net* object = Get<Net>(net, &arena);
    return object ? IndexHandle(arena, kInst, object->driver) : nullptr;
}

const char* hier_bus_get_name(void* bus) {
    return NameOf(Get<Relation>(bus));
}

// -1 stands for no relation here and for the right index, while the increment and element type
// fall back to 0.
int hier_bus_get_left_index(void* bus) {
    const Relation* rel = Get<Relation>(bus);
    return rel ? rel->left : -1;
}

int hier_bus_get_right_index(void* bus) {
    const Relation* rel = Get<Relation>(bus);
    return rel ? rel->right : -1;
}

int hier_bus_get_increment(void* bus) {
    const Relation* rel = Get<Relation>(bus);
    return rel ? rel->inc : 0;
}

int hier_bus_get_element_type(void* bus) {
    const Relation* rel = Get<Relation>(bus);
    return rel ? rel->elemType : 0;
}

// Any live relation counts as a bus; its contents are not looked at.
int hier_relation_is_a_bus(void* relation) {
    return Get<Relation>(relation) ? 1 : 0;
}

// The descriptor holds a handle to the member, which is passed on only while that member is alive.
void* hier_objdesc_get_object(void* desc) {
    const Desc* object = Get<Desc>(desc);
    return object && LiveType(object->object) >= 0 ? object->object : nullptr;
}

// Compares names exactly, in the database's library order, and returns the first match.
void* hier_libset_find_library_by_name(void* libset, const char* name) {
    if (LiveType(libset) != kLibset || !name)
        return nullptr;
    for (void* library : Database::Get().Libraries())
        if (Get<Library>(library)->name == name)
            return library;
    return nullptr;
}

void* hier_library_find_cell_by_name(void* library, const char* name) {
    Arena* arena = nullptr;
    Library* object = Get<Library>(library, &arena);
    if (!object || !name)
        return nullptr;
    // FindByName gets the library's name index together with the cell list and records; the kNone
    // it may return becomes NULL in IndexHandle. Instances, nets and ports of a view are found the
    // same way.
    return IndexHandle(arena, kCell, FindByName(object->cellIndex, object->cells, arena->cells, name));
}

void* hier_cell_find_view_by_name(void* cell, const char* name) {
    Arena* arena = nullptr;
    const Cell* object = Get<Cell>(cell, &arena);
    if (!object || !name)
        return nullptr;
    // Views have no name index, so the list is scanned in order.
    for (uint32_t view : object->views)
        if (arena->views[view].name == name)
            return arena->H(kView, view);
    return nullptr;
}

void* hier_view_find_inst_by_name(void* view, const char* name) {
    Arena* arena = nullptr;
    View* object = Get<View>(view, &arena);
    if (!object || !name)
        return nullptr;
    return IndexHandle(arena, kInst, FindByName(object->instIndex, object->insts, arena->insts, name));
}

void* hier_view_find_net_by_name(void* view, const char* name) {
    Arena* arena = nullptr;
    View* object = Get<View>(view, &arena);
    if (!object || !name)
        return nullptr;
    return IndexHandle(arena, kNet, FindByName(object->netIndex, object->nets, arena->nets, name));
}

void* hier_view_find_port_by_name(void* view, const char* name) {
    Arena* arena = nullptr;
    View* object = Get<View>(view, &arena);
    if (!object || !name)
        return nullptr;
    return IndexHandle(arena, kPort, FindByName(object->portIndex, object->ports, arena->ports, name));
}

// The name index is not used here; the search gets just the list and the records, so expect it to
// cost more on large views.
void* hier_view_find_inst_by_name_case_insensitive(void* view, const char* name) {
    Arena* arena = nullptr;
    const View* object = Get<View>(view, &arena);
    if (!object || !name)
        return nullptr;
    return IndexHandle(arena, kInst, FindByNameNoCase(object->insts, arena->insts, name));
}

void* hier_view_find_port_by_name_case_insensitive(void* view, const char* name) {
    Arena* arena = nullptr;
    const View* object = Get<View>(view, &arena);
    if (!object || !name)
        return nullptr;
    return IndexHandle(arena, kPort, FindByNameNoCase(object->ports, arena->ports, name));
}

// A pin has no name of its own to match, so it is found by the name of the port it stands for.
void* hier_inst_find_portinst_by_name(void* inst, const char* name) {
    Arena* arena = nullptr;
    const Inst* object = Get<Inst>(inst, &arena);
    if (!object || !name)
        return nullptr;
    for (uint32_t pin : object->pins) {
        const Port* port = Get<Port>(arena->pins[pin].port);
        // A pin whose port no longer resolves is skipped, and the search goes on with the next
        // one.
        if (port && port->name == name)
            return arena->H(kPin, pin);
    }
    return nullptr;
}

// First means first in the cell's stored list; a cell without views gives NULL.
void* hier_cell_get_first_view(void* cell) {
    Arena* arena = nullptr;
    const Cell* object = Get<Cell>(cell, &arena);
    return object && !object->views.empty() ? arena->H(kView, object->views.front()) : nullptr;
}

int hier_cell_num_of_views(void* cell) {
    return SizeOf(Get<Cell>(cell), &Cell::views);
}
int hier_view_num_of_insts(void* view) {
    return SizeOf(Get<View>(view), &View::insts);
}
int hier_view_num_of_nets(void* view) {
    return SizeOf(Get<View>(view), &View::nets);
}
int hier_view_num_of_ports(void* view) {
    return SizeOf(Get<View>(view), &View::ports);
}
int hier_inst_num_of_portinsts(void* inst) {
    return SizeOf(Get<Inst>(inst), &Inst::pins);
}
int hier_net_num_of_ports(void* net) {
    return SizeOf(Get<Net>(net), &Net::ports);
}
int hier_net_num_of_portinsts(void* net) {
    return SizeOf(Get<Net>(net), &Net::pins);
}

// Works for every object that has a node, so it asks GetNode and not one given type.
int hier_object_num_of_atts(void* object) {
    const Node* node = GetNode(object);
    return node ? static_cast<int>(node->atts.size()) : 0;
}

// Only views own relations, so other objects give 0. Membership of a port or net in a bus is
// counted by the function below.
int hier_object_num_of_relations(void* object) {
    return SizeOf(Get<View>(object), &View::rels);
}

// Tries the handle as a port and then as a net, since only these two keep a list of the relations
// they are in.
int hier_object_num_of_containing_relations(void* object) {
    if (const Port* port = Get<Port>(object))
        return static_cast<int>(port->rels.size());
    if (const Net* net = Get<Net>(object))
        return static_cast<int>(net->rels.size());
    return 0;
}

int hier_relation_num_of_objects(void* relation) {
    return SizeOf(Get<Relation>(relation), &Relation::descs);
}

} // extern "C"
