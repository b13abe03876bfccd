/*
 * Checks the conversions between numbers and text in both directions. A refused text must leave
 * the target as it was, so the readers start from a marker value that is compared afterwards. One
 * table of real numbers serves two runs through a common check: first as separate parameter cases,
 * then under a German locale, where the decimal separator is a comma.
 */
#include "app/gui_util/ValueText.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

struct IntCase {
    const char* text;
    bool ok;
    int value;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class TextToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(TextToIntTest, ParsesStrictly) {
    const IntCase& c = GetParam();
    // No row expects -777, so finding it again proves that a refused text did not touch the
    // variable.
    int value = -777;
    EXPECT_EQ(TextToInt(QString::fromUtf8(c.text), value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -777) << c.text;
}

// Signs and blanks are refused, and only a lower-case 0x starts a hexadecimal number. Such a
// number may fill all 32 bits, so 0xFFFFFFFF becomes -1, while 0x100000000 needs 33 bits and is
// refused. In 0x1x2 reading stops at the second x and gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, TextToIntTest,
                         ::testing::Values(IntCase{"42", true, 42}, IntCase{"0x1F", true, 31},
                                           IntCase{"0x1f", true, 31}, IntCase{"0X1F", false, 0},
                                           IntCase{"-5", false, 0}, IntCase{" 5", false, 0},
                                           IntCase{"5 ", false, 0}, IntCase{"", false, 0},
                                           IntCase{"0x1x2", true, 1}, IntCase{"1.5", false, 0},
                                           IntCase{"0xFFFFFFFF", true, -1}, IntCase{"0x100000000", false, 0},
                                           IntCase{"99999999999", false, 0}));

TEST(TextToShort, SixteenBitValues) {
    short s = 7;
    EXPECT_TRUE(TextToShort("123", s));
    EXPECT_EQ(s, 123);
    // All 16 bits are set, which reads as -1 in a signed short.
    EXPECT_TRUE(TextToShort("0xFFFF", s));
    EXPECT_EQ(s, -1);
    EXPECT_FALSE(TextToShort("70000", s)); // wider than 16 bits: refused, not cut
    EXPECT_EQ(s, -1);
    unsigned short u = 0;
    EXPECT_TRUE(TextToUShort("65535", u));
    EXPECT_EQ(u, 65535);
    EXPECT_FALSE(TextToUShort("-1", u));
}

TEST(TextToIntHex, ReadsTheHexSuffix) {
    int v = 0;
    // With the suffix the digits are hexadecimal even without 0x: 1 * 16 + 15 = 31.
    EXPECT_TRUE(TextToIntHex("1F (hex)", v));
    EXPECT_EQ(v, 31);
    EXPECT_TRUE(TextToIntHex("0x10 (hex)", v));
    EXPECT_EQ(v, 16);
    // Without the suffix the same reader takes decimal digits, so this is 12 and not 18.
    EXPECT_TRUE(TextToIntHex("12", v));
    EXPECT_EQ(v, 12);
    EXPECT_FALSE(TextToIntHex("(hex)", v));
}

struct DoubleCase {
    const char* text;
    bool ok;
    double value;
};

void PrintTo(const DoubleCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class TextToDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

// A text that is refused leaves the value as it was.
void ExpectDouble(const DoubleCase& c) {
    // No accepted row has the value -1. Each row is read as a double and as a float with the same
    // expected outcome, so a number that only a double can hold does not belong in the table.
    double value = -1.0;
    EXPECT_EQ(TextToDouble(QString::fromUtf8(c.text), value), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -1.0) << c.text;
    float f = -1.0f;
    EXPECT_EQ(TextToFloat(QString::fromUtf8(c.text), f), c.ok) << c.text;
    EXPECT_FLOAT_EQ(f, c.ok ? static_cast<float>(c.value) : -1.0f) << c.text;
}

TEST_P(TextToDoubleTest, ParsesInTheCLocale) {
    ExpectDouble(GetParam());
}

// Zero is accepted as 0, 0.0 or 0e5, but refused with a sign or without a digit before the point.
// Blanks and tabs around the number are allowed here, unlike in TextToInt. The spellings of nan
// and infinity are refused, and so is 1e400, which lies beyond a double's range of about 1.8e308.
const DoubleCase kDoubleCases[] = {{" 1.5e3 \t", true, 1500.0},
                                   {"1.5x", false, 0},
                                   {"", false, 0},
                                   {"abc", false, 0},
                                   {"-0", false, 0},
                                   {".0", false, 0},
                                   {"+0", false, 0},
                                   {"0", true, 0.0},
                                   {"0.0", true, 0.0},
                                   {"0e5", true, 0.0},
                                   {"-2.25", true, -2.25},
                                   {"1,5", false, 0},
                                   {"12abc", false, 0},
                                   {"nan", false, 0},
                                   {"-nan", false, 0},
                                   {"inf", false, 0},
                                   {"-Infinity", false, 0},
                                   {"1e400", false, 0},
                                   {"-1e400", false, 0}};

INSTANTIATE_TEST_SUITE_P(Cases, TextToDoubleTest, ::testing::ValuesIn(kDoubleCases));

TEST(BinaryTextToHex, ReadsBitsLeftToRight) {
    // The bits stand for 8 + 2 + 1 = 11, which is b.
    EXPECT_EQ(BinaryTextToHex("1011"), "b (hex)");
    EXPECT_EQ(BinaryTextToHex(""), "0 (hex)");
    // A character other than 0 or 1 still takes up a place and counts as 0, so this is read as
    // 101.
    EXPECT_EQ(BinaryTextToHex("1x1"), "5 (hex)");
    // Only 32 bits are kept of the 33 ones.
    EXPECT_EQ(BinaryTextToHex(QString(33, u'1')), "ffffffff (hex)");
    int v = 0;
    // The output can be fed straight to TextToIntHex: 11111 becomes 1f with the suffix and is read
    // back as 31.
    EXPECT_TRUE(TextToIntHex(BinaryTextToHex("11111"), v));
    EXPECT_EQ(v, 31);
}

// A real number beyond the float's range is refused as a float.
TEST(TextToFloat, RefusesNumbersBeyondTheFloatRange) {
    for (const char* text : {"1e39", "-3.5e38", "1e300"}) {
        float value = 2.0f;
        EXPECT_FALSE(TextToFloat(text, value)) << text;
        EXPECT_FLOAT_EQ(value, 2.0f) << text;
        double wide = 0;
        EXPECT_TRUE(TextToDouble(text, wide)) << text;
    }
    float value = 0.0f;
    // Just below the largest float, about 3.4028e38.
    EXPECT_TRUE(TextToFloat("3.4e38", value));
    EXPECT_FLOAT_EQ(value, 3.4e38f);
}

TEST(ValueToText, FormatsLikeTheProfileTexts) {
    EXPECT_EQ(DoubleToString(0.1), "0.1");
    // Rounded to seven significant digits, so this text does not read back as the same number. The
    // larger value in the next check keeps all its digits, so size alone does not choose the
    // exponent form.
    EXPECT_EQ(DoubleToString(12345678.9), "1.234568e+07");
    EXPECT_EQ(DoubleToString(2147483647.0), "2147483647.0");
    EXPECT_EQ(DoubleToString(-2.5), "-2.5");
    // The bits are printed as a signed int: all 32 set gives -1, and the top bit alone gives
    // -2147483648 in the next check.
    EXPECT_EQ(UIntToString(4294967295u), "-1");
    EXPECT_EQ(UIntToString(2147483648u), "-2147483648");
    EXPECT_EQ(ShortToString(-3), "-3");
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied only after the literal is read.
    EXPECT_EQ(LongToString(-2147483647 - 1), "-2147483648");
    QString text = "old";
    // The addresses are compared to show that the call returns its own target and not a copy.
    EXPECT_EQ(&AssignShortText(text, 12), &text);
    EXPECT_EQ(text, "12");
    EXPECT_EQ(AssignDoubleText(text, 1.25), "1.25");
    EXPECT_EQ(CopyStringFromChars("abc"), "abc");
}

// Numbers keep the "C" form when the process runs under a locale whose
// decimal separator is a comma.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        // Copied, because a later setlocale call may overwrite the text behind the returned
        // pointer. It is stored before the skip below, as gtest runs TearDown after a skipped
        // SetUp too.
        m_previous = previous ? previous : "C";
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            GTEST_SKIP()
                << "locale de_DE.UTF-8 is not installed (scripts/setup-deps.sh installs locales-all)";
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

TEST_F(GermanLocale, NumbersStayInTheCLocale) {
    // Makes sure the comma is really in force; otherwise the checks below would prove nothing
    // about the locale.
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
    // Under this locale a reader that follows it would accept 1,5 and stop at the point in 1.5e3,
    // the reverse of what the table expects.
    for (const DoubleCase& c : kDoubleCases)
        ExpectDouble(c);
    EXPECT_EQ(DoubleToString(1.5), "1.5");
    EXPECT_EQ(DoubleToString(12345678.9), "1.234568e+07");
    EXPECT_EQ(DoubleToString(2147483648.5), "2147483648.5");
    int v = 0;
    EXPECT_TRUE(TextToInt("1234", v));
    EXPECT_EQ(v, 1234);
}

} // namespace
