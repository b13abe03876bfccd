// Generators over the children of an object. A generator holds its own copy
// of the child handles, so it stays safe when the design is replaced while it
// is open.

#include "engine/api/hier.h"
#include "engine/db/database.h"
#include "engine/db/where_used.h"

#include <vector>

// Position -1 is before the first item and a position equal to the item count is past the last.
struct hier_gen_struct {
    std::vector<void*> items;
    long position = -1;
};

namespace {

using namespace zorovure::db;

// Turns the arena's indices into handles and appends them in list order.
void AddAll(std::vector<void*>& out, const Arena& arena, ObjType type, const std::vector<uint32_t>& list) {
    out.reserve(out.size() + list.size());
    for (uint32_t index : list)
        out.push_back(arena.H(type, index));
}

void ViewChildren(void* object, int child, std::vector<void*>& out) {
    Arena* arena = nullptr;
    View* view = Get<View>(object, &arena);
    if (!view)
        return;
    switch (child) {
    case kInst:
        AddAll(out, *arena, kInst, view->insts);
        break;
    case kNet:
        AddAll(out, *arena, kNet, view->nets);
        break;
    case kPort:
        AddAll(out, *arena, kPort, view->ports);
        break;
    case kRel:
        AddAll(out, *arena, kRel, view->rels);
        break;
    case HIER_WHERE_USED:
        // Assignment replaces the list instead of appending, which loses nothing because the
        // generator starts out empty.
        out = WhereUsed(object);
        break;
    default:
        break;
    }
}

// Fills the list for one pair of object and child type. A pair without a case leaves it empty, so
// callers get a generator that simply ends at once.
void Children(void* object, int child, std::vector<void*>& out) {
    // Attributes come first because they hang on the common node, whatever the object's type.
    if (child == kAtt) {
        Arena* arena = nullptr;
        if (Node* node = GetNode(object, &arena))
            AddAll(out, *arena, kAtt, node->atts);
        return;
    }
    Arena* arena = nullptr;
    // The cases below use the result of Get without a null test, so they rely on LiveType naming a
    // type only for a live object.
    switch (LiveType(object)) {
    case kLibset:
        if (child == kLibrary)
            out = Database::Get().Libraries();
        break;
    case kLibrary: {
        Library* library = Get<Library>(object, &arena);
        if (child == kCell)
            AddAll(out, *arena, kCell, library->cells);
        break;
    }
    case kCell: {
        Cell* cell = Get<Cell>(object, &arena);
        if (child == kView)
            AddAll(out, *arena, kView, cell->views);
        break;
    }
    case kView:
        ViewChildren(object, child, out);
        break;
    case kInst: {
        Inst* inst = Get<Inst>(object, &arena);
        if (child == kPin)
            AddAll(out, *arena, kPin, inst->pins);
        break;
    }
    case kNet: {
        Net* net = Get<Net>(object, &arena);
        // A net lists both the ports and the instance pins on it, plus the relations it is a
        // member of.
        if (child == kPort)
            AddAll(out, *arena, kPort, net->ports);
        else if (child == kPin)
            AddAll(out, *arena, kPin, net->pins);
        else if (child == HIER_CONTAINING_RELATIONS)
            AddAll(out, *arena, kRel, net->rels);
        break;
    }
    case kPort: {
        Port* port = Get<Port>(object, &arena);
        if (child == HIER_CONTAINING_RELATIONS)
            AddAll(out, *arena, kRel, port->rels);
        break;
    }
    case kRel: {
        Relation* rel = Get<Relation>(object, &arena);
        if (child == kDesc)
            AddAll(out, *arena, kDesc, rel->descs);
        break;
    }
    default:
        break;
    }
}

} // namespace

extern "C" {

// The type argument is ignored, since the handle carries its own. The result is not NULL even for
// a dead object, and the caller must release it with hier_gen_destroy.
hier_gen_struct* hier_gen_create_and_init(void* object, int /*type*/, int child_type) {
    auto* gen = new hier_gen_struct;
    Children(object, child_type, gen->items);
    return gen;
}

// Stops at the item count, so extra calls do no harm. With two items the position runs -1, 0, 1,
// 2.
void hier_gen_advance(hier_gen_struct* gen) {
    if (gen && gen->position < static_cast<long>(gen->items.size()))
        ++gen->position;
}

// A fresh generator is not done even when it is empty, because -1 is below 0. Loops must therefore
// advance once before they ask.
int hier_gen_is_done(hier_gen_struct* gen) {
    return !gen || gen->position >= static_cast<long>(gen->items.size());
}

// Answers NULL both before the first advance and after the end.
void* hier_gen_get_current_element(hier_gen_struct* gen) {
    if (!gen || gen->position < 0 || gen->position >= static_cast<long>(gen->items.size()))
        return nullptr;
    return gen->items[static_cast<size_t>(gen->position)];
}

void hier_gen_destroy(hier_gen_struct* gen) {
    delete gen;
}

} // extern "C"
