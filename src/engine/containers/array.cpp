// Growable array in malloc'ed storage, since the front end grows `space`
// itself.

#include "engine/api/zorovure.h"

#include <climits>
#include <cstdlib>
#include <cstring>

extern "C" {

// The header comes zeroed from calloc, so array_resize starts from a null space and an n_size of
// 0, and its realloc acts as a plain allocation. A room of zero or less still gets one slot.
// Either everything is allocated or null is returned.
array_t* array_do_alloc(int element_size, int room) {
    if (element_size <= 0)
        return nullptr;
    auto* array = static_cast<array_t*>(std::calloc(1, sizeof(array_t)));
    if (!array)
        return nullptr;
    array->obj_size = element_size;
    if (array_resize(array, room > 0 ? room : 1) != 0) {
        std::free(array);
        return nullptr;
    }
    return array;
}

void array_free(array_t* array) {
    if (!array)
        return;
    std::free(array->space);
    std::free(array);
}

// Grows the capacity n_size and never shrinks it; num, the count of used elements, is left alone.
// When realloc fails the old block is still valid, so space and n_size are only updated after
// success.
int array_resize(array_t* array, int size) {
    if (!array || size < 0)
        return -1;
    if (size <= array->n_size)
        return 0;
    // Doubling keeps repeated appends cheap: a capacity of 4 asked for 9 goes 8, then 16. Above
    // 2^29 it takes exactly the requested size, since doubling again could overflow int.
    int capacity = array->n_size > 0 ? array->n_size : 1;
    while (capacity < size)
        capacity = capacity > (1 << 29) ? size : capacity * 2;
    size_t bytes = size_t(capacity) * size_t(array->obj_size);
    auto* space = static_cast<char*>(std::realloc(array->space, bytes));
    if (!space)
        return -1;
    size_t used = size_t(array->n_size) * size_t(array->obj_size);
    std::memset(space + used, 0, bytes - used);
    array->space = space;
    array->n_size = capacity;
    return 0;
}

int array_insert_element(array_t* array, int index, const void* element) {
    // INT_MAX is refused because index + 1 would overflow. An index past num is allowed: storing
    // at 5 when num is 2 makes num 6, and slots freshly grown in between read as zero.
    if (!array || index < 0 || index == INT_MAX || !element || array_resize(array, index + 1) != 0)
        return -1;
    std::memcpy(array->space + size_t(index) * size_t(array->obj_size), element, size_t(array->obj_size));
    if (index >= array->num)
        array->num = index + 1;
    return 0;
}

int array_insert_last_element(array_t* array, const void* element) {
    return array ? array_insert_element(array, array->num, element) : -1;
}

int array_insert_ptr(array_t* array, int index, void* value) {
    if (!array || array->obj_size != ARRAY_PTR_ELEMENT_SIZE)
        return -1;
    // The element is the pointer itself, so its address is passed and the pointer's bytes are
    // copied, not what it points to.
    return array_insert_element(array, index, &value);
}

int array_insert_last_ptr(array_t* array, void* value) {
    return array ? array_insert_ptr(array, array->num, value) : -1;
}

void* array_fetch_ptr(const array_t* array, int index) {
    if (!array || array->obj_size != ARRAY_PTR_ELEMENT_SIZE || index < 0 || index >= array->num)
        return nullptr;
    void* value;
    std::memcpy(&value, array->space + size_t(index) * sizeof(void*), sizeof(void*));
    return value;
}

} // extern "C"
