// The core C entry points called with NULL and out-of-range values: each
// answers its documented "nothing" and never crashes.

#include "engine/core/engine_fixture.h"

#include <climits>
#include <string>

namespace engine_test {

// Hands null pointers, negative numbers and extreme indexes to the table, list, array, text,
// version, global variable and notification functions, and checks what they return. Calls without
// an expectation need only return, as a crash would end the test program. Valid calls are mixed in
// to show that an object still works after refusing bad arguments. Success is not the same value
// throughout: array inserts return 0 when they succeed, while st_lookup returns 0 when it finds
// nothing.
class CoreApiRobustnessTest : public EngineFixture {};

TEST_F(CoreApiRobustnessTest, ContainersTakeNull) {
    st_free_table(nullptr);
    EXPECT_EQ(st_count(nullptr), 0);
    char* value = nullptr;
    EXPECT_EQ(st_lookup(nullptr, "k", &value), 0);
    EXPECT_EQ(st_init_gen(nullptr), nullptr);
    char* key = nullptr;
    EXPECT_EQ(st_gen(nullptr, &key, &value), 0);
    st_free_gen(nullptr);
    // Here the table is real and only the key is null; pointer comparison makes null an ordinary
    // key, which was never stored.
    st_table* table = st_init_table(st_ptrcmp, st_ptrhash);
    EXPECT_EQ(st_delete(table, nullptr, nullptr), 0);
    EXPECT_EQ(st_lookup(table, nullptr, nullptr), 0);
    st_free_table(table);

    lsDestroy(nullptr, nullptr);
    EXPECT_EQ(lsLength(nullptr), 0);
    EXPECT_NE(lsNewEnd(nullptr, nullptr, LS_NH), LS_OK);
    EXPECT_NE(lsNewBegin(nullptr, nullptr, LS_NH), LS_OK);
    // The result is left unchecked: whether it is null or a generator, lsNext and lsFinish must
    // cope with it.
    lsGen gen = lsStart(nullptr);
    lsGeneric item = nullptr;
    EXPECT_NE(lsNext(gen, &item, LS_NH), LS_OK);
    lsFinish(gen);
    EXPECT_NE(lsNext(nullptr, nullptr, LS_NH), LS_OK);

    array_free(nullptr);
    EXPECT_NE(array_resize(nullptr, 4), 0);
    EXPECT_NE(array_insert_ptr(nullptr, 0, nullptr), 0);
    EXPECT_NE(array_insert_last_ptr(nullptr, nullptr), 0);
    EXPECT_NE(array_insert_last_element(nullptr, nullptr), 0);
    EXPECT_EQ(array_fetch_ptr(nullptr, 0), nullptr);
    // Nine pairs of unusable sizes. The allocator may refuse or return an array, but an array it
    // returns must still reject index -1 and read as null beyond its end.
    for (int size : {0, -1, INT_MIN})
        for (int room : {0, -1, INT_MIN}) {
            array_t* array = array_do_alloc(size, room);
            if (array) {
                EXPECT_NE(array_insert_ptr(array, -1, nullptr), 0);
                EXPECT_EQ(array_fetch_ptr(array, -1), nullptr);
                EXPECT_EQ(array_fetch_ptr(array, 5), nullptr);
                array_free(array);
            }
        }
    array_t* array = array_do_alloc(ARRAY_PTR_ELEMENT_SIZE, 0);
    ASSERT_NE(array, nullptr);
    EXPECT_NE(array_insert_ptr(array, -1, nullptr), 0);
    EXPECT_NE(array_insert_element(array, 0, nullptr), 0);
    EXPECT_NE(array_resize(array, -5), 0);
    // Holding index INT_MAX would take INT_MAX + 1 slots, a count that overflows int, so the
    // insert must be refused.
    EXPECT_NE(array_insert_ptr(array, INT_MAX, array), 0);
    EXPECT_EQ(array_n(array), 0);
    // Inserting at 3 into an empty array succeeds and leaves a gap that reads as null, as index 0
    // shows. The array's own address is just a handy non-null value.
    EXPECT_EQ(array_insert_ptr(array, 3, array), 0);
    EXPECT_EQ(array_fetch_ptr(array, 3), array);
    EXPECT_EQ(array_fetch_ptr(array, 0), nullptr);
    array_free(array);
}

TEST_F(CoreApiRobustnessTest, TextsAndVersionTakeNullAndOutOfRange) {
    EXPECT_EQ(util_strsav(nullptr), nullptr);
    // Null parts count as empty, so only "b" remains; the caller frees the joined text.
    char* three = util_strsav3(nullptr, "b", nullptr);
    EXPECT_STREQ(three, "b");
    vorta_free(three);
    // Covers a negative, a zero, a shorter and a longer length than "abc"; 100 must not yield more
    // than the three characters there are.
    for (int length : {-1, 0, 2, 100}) {
        char* part = util_strcsav("abc", length);
        if (part) {
            EXPECT_LE(std::string(part).size(), 3u);
        }
        vorta_free(part);
        vorta_free(util_strcsav(nullptr, length));
    }
    EXPECT_EQ(util_strcmp(nullptr, nullptr), 0);
    EXPECT_EQ(util_strcmp(nullptr, ""), 0);
    EXPECT_NE(util_strcmp("a", nullptr), 0);
    vorta_free(nullptr);
    for (int which : {-1, 2, INT_MAX}) {
        const int length = GetVersionLength(which);
        EXPECT_GE(length, 1) << which;
        // The 16 extra '#' characters catch an overrun inside memory the test owns. With length 1
        // the buffer holds 17 characters and only an empty text passes; a missing terminator would
        // read as 17.
        std::string buffer(size_t(length > 0 ? length : 1) + 16, '#');
        version(which, buffer.data());
        EXPECT_LT(std::string(buffer.c_str()).size(), size_t(length > 0 ? length : 1)) << which;
    }
    version(0, nullptr);
    EXPECT_EQ(vorta_get_version_field(nullptr), nullptr);
    EXPECT_EQ(vorta_get_version_field("Nothing"), nullptr);
    // Called through pointers: the format check of the declarations would
    // refuse the null format this test is about.
    int (*print)(const char*, ...) = util_printf;
    int (*printTo)(FILE*, const char*, ...) = util_fprintf;
    int (*printStatus)(const char*, ...) = util_yap_printf;
    EXPECT_EQ(print(nullptr), 0);
    EXPECT_EQ(printTo(nullptr, nullptr), 0);
    EXPECT_EQ(printStatus(nullptr), 0);
}

TEST_F(CoreApiRobustnessTest, GlobalsEvaluationAndNotifyTakeNull) {
    EXPECT_EQ(get_global_string(nullptr), nullptr);
    EXPECT_EQ(get_global_boolean(nullptr), 0);
    set_global_boolean(nullptr, 1);
    EXPECT_EQ(is_global_variable(nullptr), 0);
    EXPECT_EQ(set_global_unknown(0, nullptr, nullptr), TCL_ERROR);
    EXPECT_EQ(set_global_unknown(0, "no_such_variable_here", "1"), TCL_ERROR);
    EXPECT_EQ(get_global_var_type(nullptr), -1);
    EXPECT_EQ(get_global_var_help(nullptr), nullptr);
    EXPECT_EQ(print_global_variable(nullptr), nullptr);
    set_global_modified(nullptr, 1);
    EXPECT_EQ(get_global_modified(nullptr), 0);
    EXPECT_EQ(set_global_id_return(nullptr), TCL_OK);

    // A null command succeeds as if there were nothing to run, while a null interpreter fails even
    // with a valid command.
    EXPECT_EQ(qsmrRecordAndEval(interp_, nullptr), TCL_OK);
    EXPECT_NE(qsmrRecordAndEval(nullptr, "set x 1"), TCL_OK);
    notify_cwd_change_int(nullptr, 0);
    vorta_hold_notify_int(nullptr, 0);
    vorta_send_held_notify_int(nullptr, 0);
    // The second send has no hold left to match and must be harmless.
    vorta_send_held_notify_int(nullptr, 0);
    vorta_register_notify(nullptr);
    vorta_unregister_notify(nullptr);
}

} // namespace engine_test
