// Doubly linked list; an item's handle is its node.

#include "engine/api/zorovure.h"

#include <new>

struct ls_handle {
    lsGeneric item;
    ls_handle* prev;
    ls_handle* next;
};

struct ls_list {
    ls_handle* head = nullptr;
    ls_handle* tail = nullptr;
    int length = 0;
};

struct ls_gen {
    ls_handle* next;
};

extern "C" {

lsList lsCreate(void) {
    return new (std::nothrow) ls_list;
}

// The successor is read before the node is deleted. Without free_item the items themselves are
// left to the caller.
void lsDestroy(lsList list, void (*free_item)(lsGeneric)) {
    if (!list)
        return;
    for (ls_handle* node = list->head; node;) {
        ls_handle* next = node->next;
        if (free_item)
            free_item(node->item);
        delete node;
        node = next;
    }
    delete list;
}

lsStatus lsNewEnd(lsList list, lsGeneric item, lsHandle* handle) {
    if (!list)
        return LS_BADPARAM;
    // The new node already points back at the old tail; the next statement then links it from that
    // tail, or from head when the list is empty. A failed allocation leaves the list unchanged and
    // also answers LS_BADPARAM.
    auto* node = new (std::nothrow) ls_handle{item, list->tail, nullptr};
    if (!node)
        return LS_BADPARAM;
    (list->tail ? list->tail->next : list->head) = node;
    list->tail = node;
    ++list->length;
    if (handle)
        *handle = node;
    return LS_OK;
}

lsStatus lsNewBegin(lsList list, lsGeneric item, lsHandle* handle) {
    if (!list)
        return LS_BADPARAM;
    auto* node = new (std::nothrow) ls_handle{item, nullptr, list->head};
    if (!node)
        return LS_BADPARAM;
    (list->head ? list->head->prev : list->tail) = node;
    list->head = node;
    ++list->length;
    if (handle)
        *handle = node;
    return LS_OK;
}

int lsLength(lsList list) {
    return list ? list->length : 0;
}

// The generator holds the node to be given next. An empty list still yields a generator, whose
// first lsNext answers LS_NOMORE, so null means no list or no memory.
lsGen lsStart(lsList list) {
    if (!list)
        return nullptr;
    return new (std::nothrow) ls_gen{list->head};
}

lsStatus lsNext(lsGen gen, lsGeneric* item, lsHandle* handle) {
    if (!gen)
        return LS_BADPARAM;
    if (!gen->next)
        return LS_NOMORE;
    if (item)
        *item = gen->next->item;
    if (handle)
        *handle = gen->next;
    // Stepping on before returning means the generator no longer refers to the node just handed
    // out. Once it reaches the end it stays there, even if items are appended later.
    gen->next = gen->next->next;
    return LS_OK;
}

lsStatus lsFinish(lsGen gen) {
    delete gen;
    return LS_OK;
}

} // extern "C"
