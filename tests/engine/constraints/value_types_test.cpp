// The value types of the constraint tables as the front end uses them:
// shared strings, the hash, the lists and maps, the records' flags.

#include "engine/api/constraint_types.h"

#include <gtest/gtest.h>
#include <string>

namespace engine_test {

// Checks the value types behind the constraint tables on their own, without an interpreter or a
// design. Strings share their text until one is written, a failed range check prints to stderr and
// lets the program go on, and containers copy their nodes but only point to the records given to
// them. The last test follows a record's modified and deleted flags through editing and
// transcription, which decide what is sent as a command.
TEST(ConstraintValueTypes, HashOverSignedCharacters) {
    struct Case {
        const char* text;
        uint32_t hash;
    };
    // The hash multiplies by 33 and adds the next character, modulo 2^32: "ab" gives 97 * 33 + 98
    // = 3299. Characters count as signed, so \xff adds -1 and wraps to 0xffffffff, and \xe9 adds
    // -23.
    for (const Case& c : {Case{nullptr, 0}, Case{"", 0}, Case{"a", 97}, Case{"ab", 3299},
                          Case{"\xff", 0xffffffffu}, Case{"a\xe9", 97u * 33u - 23u}}) {
        SCOPED_TRACE(c.text ? c.text : "NULL");
        EXPECT_EQ(HashXString(xString(c.text)), c.hash);
    }
}

TEST(ConstraintValueTypes, StringsShareUntilWritten) {
    xString a("clk"), b = a, none;
    EXPECT_TRUE(a.SameBlock(b));
    // Writing through the index gives b its own copy first, so a still reads clk.
    b[0] = 'C';
    EXPECT_STREQ(a.c_str(), "clk");
    EXPECT_STREQ(b.c_str(), "Clk");
    EXPECT_STREQ(none.c_str(), "");
    EXPECT_EQ(none.Compare(xString("")), 0);
    EXPECT_EQ(xString().Compare(xString()), 0);
    EXPECT_EQ(a.CompareNoCase(xString("CLK")), 0);
    a += "_in";
    EXPECT_STREQ(a.c_str(), "clk_in");
}

TEST(ConstraintValueTypes, FailedChecksPrintTheTextAndWriteNothing) {
    xString text("ab");
    xCArray<xString, const xString&> array;
    xStringList list;
    struct Case {
        const char* check;
        std::function<void()> run;
    };
    // Index 2 is one past the end of "ab", the smallest index that is too large. The calls must
    // return after printing, since the test carries on.
    for (const Case& c : {Case{"i >= 0 && i < length()", [&] { text[2] = 'x'; }},
                          Case{"i >= 0 && i < length()", [&] { (void)text.GetAt(-1); }},
                          Case{"i >= 0 && i < length", [&] { (void)array.GetAt(0); }},
                          Case{"head", [&] { (void)list.GetHead(); }}}) {
        SCOPED_TRACE(c.check);
        testing::internal::CaptureStderr();
        c.run();
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed.rfind(std::string("Assertion failed (") + c.check + ") File: <", 0), 0u) << printed;
        EXPECT_NE(printed.find("constraint_types.h> Line: <"), std::string::npos) << printed;
    }
    EXPECT_STREQ(text.c_str(), "ab");
}

TEST(ConstraintValueTypes, ListsAndMapsKeepTheirEntries) {
    xCMap<cstr_list*> map(7);
    cstr_list* list = nullptr;
    EXPECT_FALSE(map.Lookup("x", list));
    // The lists are destroyed before the map, so the map must not delete or touch its values when
    // it goes.
    cstr_list lists[30];
    for (int i = 0; i < 30; ++i)
        map.SetAt(("k" + std::to_string(i)).c_str(), &lists[i]);
    EXPECT_EQ(map.GetCount(), 30);
    int walked = 0;
    for (auto* entry = map.First(); entry; entry = map.Next(entry))
        ++walked;
    EXPECT_EQ(walked, 30);
    ASSERT_TRUE(map.Lookup("k17", list));
    EXPECT_EQ(list, &lists[17]);

    xStringList names;
    for (int i = 0; i < 25; ++i)
        names.AddTail(("n" + std::to_string(i)).c_str());
    xStringList copy(names);
    names.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 25);
    EXPECT_STREQ(copy.GetTailNode()->value.c_str(), "n24");
}

TEST(ConstraintValueTypes, RecordFlags) {
    cstr record(".work.top.rtl.clk", "CLOCK_CYCLE", "10");
    EXPECT_TRUE(record.IsModified());
    record.SetModified(false);
    // Setting the value a record already has is no change and leaves the flag alone; a different
    // value sets it.
    record.SetValue("10");
    EXPECT_FALSE(record.IsModified());
    record.SetValue("20");
    EXPECT_TRUE(record.IsModified());
    xString once, twice;
    record.transcribe_changes(once);
    // The first call clears the modified flag, so the second has nothing to write.
    record.transcribe_changes(twice);
    EXPECT_STREQ(once.c_str(), "set_attribute -port .work.top.rtl.clk CLOCK_CYCLE 20");
    EXPECT_TRUE(twice.IsEmpty());
    record.SetDeleted(true);
    EXPECT_TRUE(record.IsModified());
    EXPECT_STREQ(record.GetValue().c_str(), "");
    record.SetDeleted(false);
    // Deleting only hides the value. Lifting the mark brings 20 back.
    EXPECT_STREQ(record.GetValue().c_str(), "20");

    cstr_list list;
    xStringList from;
    // The path's start point ends in CLOCK_CYCLE on purpose: FindRecord must pass over the path
    // and return the attribute record behind it.
    from.AddTail(".work.top.rtl.CLOCK_CYCLE");
    c_multicycle path(&from, nullptr, 2, multicycle_constraint::kFromTo);
    list.AddTail(&path);
    list.AddTail(&record);
    EXPECT_EQ(cstr_table::FindRecord(&list, "CLOCK_CYCLE"), &record);
    EXPECT_EQ(cstr_table::FindRecord(&list, "clock_cycle"), nullptr);
    // The path and the record live on the stack and path is destroyed before the list, so they are
    // taken out here.
    list.RemoveAll();
}

} // namespace engine_test
