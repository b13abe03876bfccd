/*
 * Checks how a line is cut into words, first with the plain functions of the words namespace and
 * then through the controller of an open VHDL file. The plain functions take the delimiter test as
 * an argument, here a fixed set of characters, while the controller uses the one of the document's
 * language. Columns count from 0, and the end of a word is the column just after it.
 */
#include "app/textviews/TController.h"
#include "app/textviews/THVREditDoc.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/WordRules.h"
#include "text_test_support.h"

namespace {

// The VHDL file's delimiters that matter here.
bool IsVhdlDelimiter(char32_t c) {
    // The cast keeps the low 16 bits, which is enough for the ASCII lines used here.
    return QStringLiteral("&'()*+,-./:;<=>|[]\"#").contains(QChar(static_cast<char16_t>(c)));
}

QString WordAt(const QString& line, int column) {
    int start = 0;
    int end = 0;
    return words::WordAt(line, column, start, end, IsVhdlDelimiter);
}

TEST(WordRules, APathIsOneWordWhileOtherDelimitersSeparate) {
    const QString path = QStringLiteral("c:/work/top.vhd");
    // The path holds ':', '/' and '.', which are delimiters by the set above, yet any column in it
    // must give the whole path.
    for (int column = 0; column < path.size(); ++column)
        EXPECT_EQ(WordAt(path, column), path) << column;
    const QString call = QStringLiteral("foo(bar)");
    for (int column : {0, 1, 2})
        EXPECT_EQ(WordAt(call, column), "foo") << column;
    for (int column : {4, 5, 6})
        EXPECT_EQ(WordAt(call, column), "bar") << column;
    EXPECT_EQ(WordAt("a <= b", 2), "<=") << "a run of delimiters is a word of its own";
    // Column 1 is the blank right after "x", so the word that ends there is taken.
    EXPECT_EQ(WordAt("x  y", 1), "x") << "blanks are never taken";
    EXPECT_EQ(WordAt("", 0), "");
}

TEST(WordRules, RunsGoBothWaysFromTheColumn) {
    const QString line = QStringLiteral("read /src/top.vhd;  x");
    // "read" fills columns 0 to 3, the path 5 to 16, the ';' is at 17 and the two blanks at 18 and
    // 19. Going back from 17 must therefore reach 5, the same run seen from its other end.
    EXPECT_EQ(words::RunEnd(line, 0, true, IsVhdlDelimiter), 4);
    EXPECT_EQ(words::RunEnd(line, 5, true, IsVhdlDelimiter), 17) << "the path ends at the ';'";
    EXPECT_EQ(words::RunEnd(line, 17, false, IsVhdlDelimiter), 5);
    EXPECT_EQ(words::RunEnd(line, 18, true, IsVhdlDelimiter), 20) << "a run of blanks";
    EXPECT_EQ(words::RunEnd(line, 0, false, IsVhdlDelimiter), 0);
}

TEST(WordRules, TheControllerStepsOverLineEndsAndUsesTheLanguage) {
    text_test::TextHost host;
    const QString path = text_test::WriteFile(text_test::ScratchDir("words") + "/top.vhd",
                                              "entity top is\nport (a : in bit);\n");
    auto* doc = dynamic_cast<THVREditDoc*>(host.documents.OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    TController* controller = doc->GetFirstTextView()->GetController();
    QString word;
    int line = -1;
    int column = -1;
    // "entity top is" has 13 characters, so column 13 is the line end, which counts as a word of
    // its own and leads to the start of the next line.
    ASSERT_TRUE(controller->GetNextWord(word, 0, 13, true, line, column));
    EXPECT_EQ(word, "\n");
    EXPECT_EQ(std::make_pair(line, column), std::make_pair(1, 0));
    ASSERT_TRUE(controller->GetNextWord(word, 1, 0, false, line, column));
    EXPECT_EQ(std::make_pair(line, column), std::make_pair(0, 13)) << "back over the line end";
    // With nothing before it the call still succeeds and answers the same position; only a line
    // that does not exist, such as 9 below, gives false.
    ASSERT_TRUE(controller->GetNextWord(word, 0, 0, false, line, column));
    EXPECT_EQ(std::make_pair(line, column), std::make_pair(0, 0)) << "the very start stays";
    ASSERT_TRUE(controller->GetNextWord(word, 1, 0, true, line, column));
    EXPECT_EQ(word, "port");
    EXPECT_FALSE(controller->GetNextWord(word, 9, 0, true, line, column));
    int start = 0;
    int end = 0;
    EXPECT_EQ(controller->GetWordAt(1, 5, start, end), "(") << "the language makes '(' a delimiter";
    EXPECT_EQ(controller->GetWordAt(1, 6, start, end), "a");
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(6, 7));
}

} // namespace
