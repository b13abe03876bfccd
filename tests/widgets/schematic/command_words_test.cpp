// The lexical rules of the command language and of list answers.

#include "common/qt_printers.h"
#include "widgets/schematic/model/CommandWords.h"

#include <gtest/gtest.h>

namespace {

using schematic::CommandWords;
using schematic::JoinList;
using schematic::ListElement;
using schematic::SplitCommandWords;
using schematic::SplitList;

struct WordsCase {
    const char* text;
    QStringList words;
};

void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.text;
}

class CommandWordsTable : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CommandWordsTable, SplitsAsTheOwnerWritesThem) {
    const CommandWords words = SplitCommandWords(QString::fromUtf8(GetParam().text));
    // The words are compared only after a clean split, so a failure here prints the lexer's own
    // error text.
    ASSERT_TRUE(words.ok()) << words.error.toStdString();
    EXPECT_EQ(words.words, GetParam().words);
}

// Braces and quotes group text into one word and are dropped, while inner braces stay, as in "a {b
// c} d". Blanks just inside the braces are trimmed in "{ net n }". A run of spaces separates once,
// and a trailing space adds no word, but {} and "" each give an empty word. Brackets, $ and | are
// ordinary characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommandWordsTable,
    ::testing::Values(
        WordsCase{"highlight -itemized -noupdate -append  {inst u1}",
                  {"highlight", "-itemized", "-noupdate", "-append", "inst u1"}},
        WordsCase{"center {inst u1} ", {"center", "inst u1"}},
        WordsCase{"attribute { net n } -attr @name \"a b\"", {"attribute", "net n", "-attr", "@name", "a b"}},
        WordsCase{"selection {}", {"selection", ""}},
        WordsCase{"load symbol add prim RTL(+/-) port A input",
                  {"load", "symbol", "add", "prim", "RTL(+/-)", "port", "A", "input"}},
        WordsCase{"load inst BI-q(0)-dff_8 D[7:0](3) $auto$x|y",
                  {"load", "inst", "BI-q(0)-dff_8", "D[7:0](3)", "$auto$x|y"}},
        WordsCase{"bind shift-stroke-1 -action \"\"", {"bind", "shift-stroke-1", "-action", ""}},
        WordsCase{"portBus D input 8  D(0) D(1)", {"portBus", "D", "input", "8", "D(0)", "D(1)"}},
        WordsCase{"module delete {/lib/cell/view.multipage}",
                  {"module", "delete", "/lib/cell/view.multipage"}},
        WordsCase{"x {a {b c} d}", {"x", "a {b c} d"}}));

// In the last case the braces do balance; the error is the text that follows the closing brace
// without a space.
TEST(CommandWords, UnbalancedBracesAndQuotesAreErrors) {
    EXPECT_FALSE(SplitCommandWords(QStringLiteral("selection -itemized {inst u1")).ok());
    EXPECT_FALSE(SplitCommandWords(QStringLiteral("attribute {net n} -attr @name \"open")).ok());
    EXPECT_FALSE(SplitCommandWords(QStringLiteral("x {a}b")).ok());
}

// Each element is one that a careless writer would damage: an empty one, an unmatched brace, a
// backslash, a tab. The round trip fixes only what comes back, not how it is written; the last two
// checks pin the written form, where braces appear only when needed.
TEST(ListAnswers, ElementsComeBackUnchanged) {
    const QStringList elements = {"inst u1",         "",       "a{b",      "{x} y", "plain",
                                  "with\\backslash", "$money", "tab\there"};
    const std::optional<QStringList> back = SplitList(JoinList(elements));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, elements);
    EXPECT_EQ(ListElement(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(ListElement(QStringLiteral("inst u1")), QStringLiteral("{inst u1}"));
}

TEST(ListAnswers, SplitsBracedQuotedAndEscapedElements) {
    // The backslash keeps the space inside "port x", and the double space before it yields no
    // empty element.
    EXPECT_EQ(SplitList(QStringLiteral("{inst u1} {net n1}  port\\ x \"a b\"")),
              (QStringList{"inst u1", "net n1", "port x", "a b"}));
    EXPECT_EQ(SplitList(QStringLiteral("1 2 unsplit")), (QStringList{"1", "2", "unsplit"}));
    // An unclosed brace gives no value at all, which callers can tell apart from an empty list.
    EXPECT_FALSE(SplitList(QStringLiteral("{open")).has_value());
}

} // namespace
