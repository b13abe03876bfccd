// The symlib file as a whole: its index and its blocks agree for any mix of
// names.

#include "ConversionRun.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The symbols stay in the order of the source, so the generated names run from 2 to 26 characters
// and give the index lines very different amounts of padding.
TEST(WriterTest, EveryIndexLinePointsAtItsBlock) {
    std::string slib = "LIBRARY(many) {\n";
    for (int symbol = 0; symbol < 300; ++symbol)
        slib += "SYMBOL(" + std::string(1 + symbol % 23, static_cast<char>('a' + symbol % 26)) +
                std::to_string(symbol) + ") {\nLINE(0, 0, " + std::to_string(symbol) + ", 1)\n}\n";
    const slibconv_test::ConversionRun run = slibconv_test::Convert(slib + "}\n");
    ASSERT_TRUE(run.sym);
    const std::string& sym = *run.sym;
    const std::size_t headerEnd = sym.find('\n') + 1;
    std::size_t count = 0;
    std::size_t width = 0;
    ASSERT_EQ(std::sscanf(sym.c_str(), "symlib 1.0 noname %zu 16 %zu", &count, &width), 2);
    EXPECT_EQ(count, 300u);
    EXPECT_EQ(width, 43u); // 23 letters, 3 digits and 17
    std::size_t lastOffset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A line is "symref " (7 characters), an offset of 8, a space, the name from column 16,
        // padding and the newline, so line i starts at headerEnd + i * width without a search.
        const std::string line = sym.substr(headerEnd + i * width, width);
        ASSERT_EQ(line.substr(0, 7), "symref ");
        ASSERT_EQ(line.back(), '\n');
        const std::size_t offset = std::stoul(line.substr(7, 8));
        // A short name ends at the padding; the longest, such as symbol 114 with 23 letters and 3
        // digits, runs up to the newline.
        const std::string name = line.substr(16, line.find_first_of(" \n", 16) - 16);
        const std::string head = "symbol " + name + " * DEF ";
        EXPECT_EQ(sym.compare(offset, head.size(), head), 0) << name;
        // Strictly rising offsets mean that the blocks stand in index order and no two lines share
        // one.
        EXPECT_GT(offset, lastOffset);
        lastOffset = offset;
    }
    EXPECT_EQ(run.out, std::string(300, '.') + "\n300 symbols converted\n");
}

} // namespace
