// The hash tables: their sizes, hashes and walking order decide the order of
// the symbols in output.sym.

#include "slibconv/SlibTables.h"
#include "slibconv/StringTable.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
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

// Every key in one bucket: the chain fixes the walking order only, a key is
// found without walking it. (A table that searches its chain needs many minutes
// here and meets the test's time limit; no time is asserted.)
TEST(StringTableTest, KeysSharingOneChainAreFoundWithoutWalkingIt) {
    struct OneBucket {
        std::uint32_t operator()(std::string_view) const { return 0; }
    };
    constexpr int kKeys = 500000;
    StringTable<int, OneBucket> table(9);
    for (int i = 0; i < kKeys; ++i)
        table.insert("k" + std::to_string(i), i);
    for (int i = 0; i < kKeys; ++i)
        ASSERT_EQ(*table.lookup("k" + std::to_string(i)), i);
    for (int i = 0; i < kKeys; i += 2)
        table.remove("k" + std::to_string(i));
    std::vector<int> walked;
    table.walk([&](std::string_view, int value) { walked.push_back(value); });
    ASSERT_EQ(walked.size(), static_cast<size_t>(kKeys / 2));
    EXPECT_EQ(walked.front(), kKeys - 1) << "newest first";
    EXPECT_EQ(walked.back(), 1);
    EXPECT_EQ(table.lookup("k0"), nullptr);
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
