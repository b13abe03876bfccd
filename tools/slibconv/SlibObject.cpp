/*
 * Handles element lists through their links alone: elements are relinked here but not created or
 * freed. The head can change, so callers must go on with the returned list.
 */
#include "slibconv/SlibObject.h"

#include "slibconv/ConversionError.h"

namespace slibconv {

SlibObject* append_object(SlibObject* list, SlibObject* item) {
    if (!list)
        return item;
    if (!item)
        return list;
    SlibObject* last = list;
    while (last->next)
        last = last->next;
    // item must not already be in the list, or this link would close a loop and later walks would
    // not end.
    last->next = item;
    return list;
}

SlibObject* next_of_kind(SlibObject* position, SlibKind kind) {
    while (position && position->Kind() != kind)
        position = position->next;
    return position;
}

SlibObject* delete_object(SlibObject* list, SlibObject* element) {
    if (list == element)
        return element->next;
    for (SlibObject* before = list; before; before = before->next) {
        if (before->next == element) {
            before->next = element->next;
            return list;
        }
    }
    throw ConversionError("internal: delete_object no match found");
}

} // namespace slibconv
