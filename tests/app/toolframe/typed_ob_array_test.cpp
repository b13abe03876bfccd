/*
 * Checks the pointer array: removing nulls, swapping, deleting, searching and inserting. The array
 * holds plain pointers and frees its elements only through DeleteAll, which is why most tests can
 * fill it with addresses of local variables.
 */
#include "app/gui_util/TTypedObArray.h"
#include "app/toolframe/TGuiHdlTextInfo.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions in the test's own variable, which must outlive the object.
struct Counted {
    explicit Counted(int* deletions) : deletions(deletions) {}
    virtual ~Counted() { ++*deletions; }
    int* deletions;
};

TEST(TypedObArray, RemoveNullsKeepsTheOrderOfTheOthers) {
    int a = 1;
    int b = 2;
    TTypedObArray<int> array;
    // Two nulls in a row and one at the end catch a removal loop that skips the element moving
    // into a freed place.
    for (int* element :
         {&a, static_cast<int*>(nullptr), static_cast<int*>(nullptr), &b, static_cast<int*>(nullptr)}) {
        array.Add(element);
    }
    array.RemoveNulls();
    ASSERT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array.GetAt(0), &a);
    EXPECT_EQ(array.GetAt(1), &b);
    TTypedObArray<int> empty;
    empty.RemoveNulls();
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST(TypedObArray, SwapTakesIndexesModulo65536) {
    int a = 1;
    int b = 2;
    int c = 3;
    TTypedObArray<int> array;
    array.Add(&a);
    array.Add(&b);
    array.Add(&c);
    // 65537 modulo 65536 is 1, so elements 1 and 2 change places and a, b, c becomes a, c, b.
    array.Swap(65537, 2);
    EXPECT_EQ(array.GetAt(1), &c);
    EXPECT_EQ(array.GetAt(2), &b);
}

TEST(TypedObArray, DeleteAllSkipsNullsAndEmptiesTheArray) {
    int deletions = 0;
    TTypedObArray<Counted> array;
    array.Add(new Counted(&deletions));
    array.Add(nullptr);
    array.Add(new Counted(&deletions));
    array.DeleteAll();
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(array.GetSize(), 0);
}

TEST(TypedObArray, FindUsesTheElementsEqualityWithinTheFirstN) {
    TGuiHdlTextInfo a("top.vhd", 3, 5);
    TGuiHdlTextInfo b("sub.vhd", 7);
    TGuiHdlTextInfo same("top.vhd", 3, 5);
    TGuiHdlTextInfo otherCase("TOP.vhd", 3, 5);
    TTypedObArray<TGuiHdlTextInfo> array;
    array.Add(&b);
    array.Add(&a);
    EXPECT_EQ(array.Find(&same), 1);
    // The match is at index 1, and a search of one element sees just index 0. Find compares
    // values, not addresses, as "same" was never added.
    EXPECT_EQ(array.FindInFirst(&same, 1), -1);
    EXPECT_EQ(array.Find(&otherCase), -1);
    EXPECT_EQ(array.Find(nullptr), -1);
}

TEST(TypedObArray, AppendAndInsertAt) {
    int a = 1;
    int b = 2;
    TTypedObArray<int> first;
    first.Add(&a);
    TTypedObArray<int> second;
    second.Add(&b);
    EXPECT_EQ(first.Append(second), 1);
    // Two copies of a go in at index 1, which moves b from index 1 to 3.
    first.InsertAt(1, &a, 2);
    ASSERT_EQ(first.GetSize(), 4);
    EXPECT_EQ(first.GetAt(3), &b);
}

} // namespace
