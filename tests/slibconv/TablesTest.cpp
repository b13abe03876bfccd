// The hash tables: their sizes, hashes and walking order decide the order of
// the symbols in output.sym.

#include "slibconv/SlibTables.h"
#include "slibconv/StringTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace slibconv;

namespace {

std::vector<std::string> Walk(const StringTable<int>& table) {
    std::vector<std::string> keys;
    table.walk([&](std::string_view key, int value) {
        keys.push_back(std::string(key) + "=" + std::to_string(value));
    });
    return keys;
}

TEST(TableSizeTest, FirstListedSizeNotBelowTheRequest) {
    const std::vector<std::pair<std::size_t, std::size_t>> cases = {
        {0, 9},     {9, 9},           {10, 19},         {64, 79},
        {128, 157}, {327673, 327673}, {327674, 327673}, {1000000, 327673}};
    for (const auto& [requested, size] : cases)
        EXPECT_EQ(table_size_for(requested), size) << requested;
}

TEST(StringHashTest, BytesCountAsSignedChars) {
    EXPECT_EQ(string_hash("AB"), 1106u);
    EXPECT_EQ(string_hash("AB") % 157, 7u);
    EXPECT_EQ(string_hash(""), 0u);
    EXPECT_EQ(string_hash("\xff"), 0xFFFFFFFFu);
    // Long keys pass through the reduction before each step.
    EXPECT_EQ(string_hash("ABCDEFGHIJ"), 145211434u);
    EXPECT_EQ(VariableHash{}("AB"), 196u);
}

TEST(StringTableTest, ChainsListTheirNewestEntryFirst) {
    StringTable<int> table(128);
    ASSERT_EQ(table.bucket_of("AB"), table.bucket_of("JO"));
    table.insert("AB", 1);
    table.insert("JO", 2);
    table.insert("B", 3);
    EXPECT_EQ(Walk(table), (std::vector<std::string>{"JO=2", "AB=1", "B=3"}));
    // A replaced entry moves to the front of its chain.
    table.remove("AB");
    table.insert("AB", 4);
    EXPECT_EQ(Walk(table), (std::vector<std::string>{"AB=4", "JO=2", "B=3"}));
}

TEST(StringTableTest, KeysMayRepeatAndRemoveTakesTheNewest) {
    StringTable<int> table(64);
    table.insert("K", 1);
    table.insert("K", 2);
    EXPECT_EQ(*table.lookup("K"), 2);
    table.remove("K");
    EXPECT_EQ(*table.lookup("K"), 1);
    table.remove("K");
    EXPECT_EQ(table.lookup("K"), nullptr);
    table.remove("K");
    EXPECT_EQ(table.lookup(""), nullptr);
}

TEST(StringTableTest, HoldsMoreEntriesThanBucketsWithoutGrowing) {
    StringTable<int> table(128);
    for (int i = 0; i < 400; ++i)
        table.insert("key" + std::to_string(i), i);
    EXPECT_EQ(table.bucket_count(), 157u);
    EXPECT_EQ(Walk(table).size(), 400u);
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(*table.lookup("key" + std::to_string(i)), i);
}

TEST(VariableTableTest, NamesAreCaseSensitive) {
    VariableTable variables(128);
    EXPECT_EQ(variables.bucket_count(), 157u);
    variables.insert("line", 1.5);
    variables.insert("LINE", 2.5);
    EXPECT_EQ(*variables.lookup("line"), 1.5);
    EXPECT_EQ(*variables.lookup("LINE"), 2.5);
    EXPECT_EQ(variables.lookup("Line"), nullptr);
}

} // namespace
