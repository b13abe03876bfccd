/*
 * Exercises three C containers through their public calls: the st hash table, the lsList linked
 * list and the array_t growable array. Every test builds its own container, checks return codes
 * and contents, and frees it at the end, so no test depends on another. Table keys and values are
 * plain char pointers, which the tests fill with object addresses, text or small integers. Walks
 * go through a generator that is freed before its container.
 */
#include "engine/api/zorovure.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(StTable, PointerKeysInsertLookupDeleteAndWalkInInsertionOrder) {
    st_table* table = st_init_table(st_ptrcmp, st_ptrhash);
    std::vector<int> objects(1000);
    // Storing i + 1 keeps the first value from being a null pointer. st_insert returns 0 for a new
    // key.
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(st_insert(table, reinterpret_cast<char*>(&objects[i]), reinterpret_cast<char*>(i + 1)), 0);
    // The key is already present with the value 6, so this returns 1, replaces the value with 77
    // and leaves the count at 1000.
    EXPECT_EQ(st_insert(table, reinterpret_cast<char*>(&objects[5]), reinterpret_cast<char*>(77)), 1);
    EXPECT_EQ(st_count(table), 1000);

    char* value = nullptr;
    ASSERT_TRUE(st_lookup(table, reinterpret_cast<char*>(&objects[5]), &value));
    EXPECT_EQ(reinterpret_cast<intptr_t>(value), 77);
    int other = 0;
    EXPECT_FALSE(st_lookup(table, reinterpret_cast<char*>(&other), &value));

    // st_delete takes the key by address and writes the stored key back through it. The even
    // indices go, 500 of the 1000.
    for (size_t i = 0; i < objects.size(); i += 2) {
        char* key = reinterpret_cast<char*>(&objects[i]);
        ASSERT_TRUE(st_delete(table, &key, &value));
        EXPECT_EQ(key, reinterpret_cast<char*>(&objects[i]));
    }
    char* missing = reinterpret_cast<char*>(&other);
    EXPECT_FALSE(st_delete(table, &missing, nullptr));
    EXPECT_EQ(st_count(table), 500);

    st_generator* gen = st_init_gen(table);
    char* key = nullptr;
    // Only odd indices are left, in insertion order: 1, 3, up to 999. The last step makes expected
    // 999 + 2 = 1001, so the check after the loop also proves that no entry was skipped.
    size_t expected = 1;
    while (st_gen(gen, &key, nullptr)) {
        EXPECT_EQ(key, reinterpret_cast<char*>(&objects[expected]));
        expected += 2;
    }
    st_free_gen(gen);
    EXPECT_EQ(expected, 1001u);
    st_free_table(table);
}

TEST(StTable, TextKeysCompareByContent) {
    st_table* table = st_init_table(std::strcmp, st_strhash);
    // Equal text at two addresses: a table that compared pointers would miss the second one.
    char first[] = "wire_a";
    char again[] = "wire_a";
    st_insert(table, first, nullptr);
    EXPECT_TRUE(st_lookup(table, again, nullptr));
    EXPECT_EQ(st_insert(table, again, again), 1);
    EXPECT_EQ(st_count(table), 1);
    st_free_table(table);
}

TEST(StTable, DeletingDuringAWalkKeepsTheWalkValid) {
    st_table* table = st_init_table(st_ptrcmp, st_ptrhash);
    int objects[50];
    for (int& object : objects)
        st_insert(table, reinterpret_cast<char*>(&object), nullptr);
    st_generator* gen = st_init_gen(table);
    char* key;
    int seen = 0;
    while (st_gen(gen, &key, nullptr)) {
        // st_delete writes through its key argument, so it gets a copy. The entry removed is the
        // one the generator has just returned, which must not stop the walk from reaching the
        // rest.
        char* victim = key;
        st_delete(table, &victim, nullptr);
        ++seen;
    }
    st_free_gen(gen);
    EXPECT_EQ(seen, 50);
    EXPECT_EQ(st_count(table), 0);
    st_free_table(table);
}

TEST(LsList, AppendWalkAndDestroyWithFreeFunction) {
    lsList list = lsCreate();
    EXPECT_EQ(lsLength(list), 0);
    int items[3];
    lsHandle handle = nullptr;
    EXPECT_EQ(lsNewEnd(list, &items[1], &handle), LS_OK);
    EXPECT_NE(handle, nullptr);
    EXPECT_EQ(lsNewEnd(list, &items[2], LS_NH), LS_OK);
    EXPECT_EQ(lsNewBegin(list, &items[0], LS_NH), LS_OK);
    EXPECT_EQ(lsLength(list), 3);

    lsGen gen = lsStart(list);
    lsGeneric item;
    std::vector<void*> walked;
    while (lsNext(gen, &item, LS_NH) == LS_OK)
        walked.push_back(item);
    EXPECT_EQ(lsNext(gen, &item, LS_NH), LS_NOMORE);
    lsFinish(gen);
    EXPECT_EQ(walked, (std::vector<void*>{&items[0], &items[1], &items[2]}));

    // A lambda converts to a plain function pointer only without captures, so the counter has to
    // be static. It outlives the test body, hence the reset before use.
    static int freed;
    freed = 0;
    lsDestroy(list, [](lsGeneric) { ++freed; });
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(lsNewEnd(nullptr, nullptr, LS_NH), LS_BADPARAM);
}

TEST(EngineArray, PointerElementsAndDirectFieldAccess) {
    array_t* array = array_do_alloc(ARRAY_PTR_ELEMENT_SIZE, 2);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->obj_size, int(sizeof(void*)));
    EXPECT_EQ(array_n(array), 0);
    int objects[300];
    for (int& object : objects)
        ASSERT_EQ(array_insert_last_ptr(array, &object), 0);
    EXPECT_EQ(array->num, 300);
    EXPECT_GE(array->n_size, 300);
    // The front end reads the element storage directly.
    auto** elements = reinterpret_cast<void**>(array->space);
    EXPECT_EQ(elements[299], &objects[299]);
    EXPECT_EQ(array_fetch_ptr(array, 10), &objects[10]);
    EXPECT_EQ(array_fetch_ptr(array, 300), nullptr);

    // Inserting at 400 sets num to 401, and the skipped slots 300 to 399 read as null.
    ASSERT_EQ(array_insert_ptr(array, 400, &objects[0]), 0);
    EXPECT_EQ(array->num, 401);
    EXPECT_EQ(array_fetch_ptr(array, 350), nullptr);
    EXPECT_EQ(array_insert_ptr(array, -1, nullptr), -1);
    array_free(array);

    EXPECT_EQ(array_do_alloc(0, 10), nullptr);
    // An initial capacity of 0 is accepted, whereas an element size of 0 is refused above.
    array_t* ints = array_do_alloc(int(sizeof(int)), 0);
    int value = 7;
    ASSERT_EQ(array_insert_last_element(ints, &value), 0);
    EXPECT_EQ(reinterpret_cast<int*>(ints->space)[0], 7);
    // The elements are int-sized, so a pointer does not fit and the insert is refused with -1.
    EXPECT_EQ(array_insert_last_ptr(ints, nullptr), -1);
    array_free(ints);
}

} // namespace
