/*
 * Checks splitting text into a list, joining a list into text and sorting a list. Splitting runs
 * from a table whose rows switch trimming, quotes and empty pieces on or off. Joining appends to
 * the text it is given, and sorting changes the list in place.
 */
#include "app/gui_util/StringLists.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* text;
    char separator;
    bool trim;
    bool quoteAware;
    bool dropEmpty;
    QStringList expected;
};

// gtest picks this overload by its argument type and shows the text when it prints a parameter.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class SplitStringTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStringTest, GivesThePieces) {
    const SplitCase& c = GetParam();
    QStringList out;
    SplitString(QString::fromUtf8(c.text), out, QChar::fromLatin1(c.separator), c.trim, c.quoteAware,
                c.dropEmpty);
    EXPECT_EQ(out, c.expected) << c.text;
}

// An empty piece at the very end is dropped even without dropEmpty, so a/b/ gives two pieces,
// while one at the start or in the middle stays. A closing quote ends its piece and the separator
// after it ends another, empty one. The other kind of quote inside a quoted piece is plain text,
// and an unclosed quote runs to the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitStringTest,
    ::testing::Values(SplitCase{"a,,b", ',', false, false, false, {"a", "", "b"}},
                      SplitCase{"a,,b", ',', false, false, true, {"a", "b"}},
                      SplitCase{"a, b,", ',', true, false, false, {"a", "b"}},
                      SplitCase{"a, ", ',', true, false, true, {"a"}},
                      SplitCase{",a", ',', false, false, false, {"", "a"}},
                      SplitCase{"", ',', false, false, false, {}},
                      SplitCase{"x \"y z\" w", ' ', false, true, false, {"x", "\"y z\"", "", "w"}},
                      SplitCase{"x \"y z\" w", ' ', false, true, true, {"x", "\"y z\"", "w"}},
                      SplitCase{"a 'b c' d", ' ', false, true, false, {"a", "'b c'", "", "d"}},
                      SplitCase{"a \"b 'c\" d", ' ', false, true, true, {"a", "\"b 'c\"", "d"}},
                      SplitCase{"a \"b c", ' ', false, true, false, {"a", "\"b c"}},
                      SplitCase{"a/b/", '/', false, false, false, {"a", "b"}}));

TEST(JoinStrings, JoinsWithSeparatorRangeAndSkip) {
    const QStringList list{"a", "", "b", "c"};
    QString out = "pre:";
    // The result is the position where joining stopped, not the number of pieces: it is still 4
    // below when the empty entry is skipped, and the range from 2 to 10 is cut to the list's end.
    EXPECT_EQ(JoinStrings(list, out, ", "), 4);
    EXPECT_EQ(out, "pre:a, , b, c");
    out.clear();
    EXPECT_EQ(JoinStrings(list, out, "-", true), 4);
    EXPECT_EQ(out, "a-b-c");
    out.clear();
    EXPECT_EQ(JoinStrings(list, out, "-", false, 2, 10), 4);
    EXPECT_EQ(out, "b-c");
    out.clear();
    EXPECT_EQ(JoinStringsByChar(list, out, ' ', false, 0, 1), 1);
    EXPECT_EQ(out, "a");
}

TEST(JoinStrings, WrapsWhenTheSummedLengthsPassTheWidth) {
    const QString wrap = "\n";
    QString out;
    // The piece ab has length 2, within the width of 3; cd takes the sum past it, so the break
    // comes after cd and before the next separator.
    JoinStrings({"ab", "cd", "ef"}, out, ", ", false, -1, -1, 3, &wrap);
    EXPECT_EQ(out, "ab, cd\n, ef");
    out.clear();
    // Without a wrap text the width has no effect.
    JoinStrings({"ab", "cd", "ef"}, out, ", ", false, -1, -1, 3, nullptr);
    EXPECT_EQ(out, "ab, cd, ef");
}

TEST(SortStringArray, PlainOrderIgnoresCase) {
    QStringList list{"beta", "Alpha", "gamma", "alpha"};
    EXPECT_TRUE(SortStringArray(list, false, false));
    EXPECT_EQ(list, (QStringList{"Alpha", "alpha", "beta", "gamma"}));
}

TEST(SortStringArray, NumberAwareOrderPutsNumbersLastByValue) {
    QStringList list{"part_10", "Zeta", "part_2", "x_0x1F", "alpha", "part_9"};
    // Entries without a number come first, then the others by value: 2, 9, 10 and 0x1F, which is
    // 31. As plain text part_10 would come before part_2.
    SortStringArray(list, true, false);
    EXPECT_EQ(list, (QStringList{"alpha", "Zeta", "part_2", "part_9", "part_10", "x_0x1F"}));
}

TEST(SortStringArray, DropsExactDuplicatesOnly) {
    QStringList list{"b", "a", "B", "a", "b"};
    // Sorting without case keeps equal entries in their order, a a b B b, and only identical
    // neighbours are merged. One a goes, but both b stay, because B stands between them.
    SortStringArray(list, false, true);
    EXPECT_EQ(list, (QStringList{"a", "b", "B", "b"}));
}

} // namespace
