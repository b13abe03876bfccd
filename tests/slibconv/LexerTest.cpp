// The scanner: which tokens a text gives, with their values and lines.

#include "slibconv/ElementArena.h"
#include "slibconv/SlibLexer.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace slibconv;

namespace {

// One token as "line:kind value".
std::string Describe(int code, const SLIB_STYPE& value, std::size_t line) {
    const std::string at = std::to_string(line) + ":";
    switch (code) {
    case SLIB_NUMBER: {
        // A stream prints six significant digits by default, so 9223372036854775807 shows as
        // 9.22337e+18 and 0.5 as 0.5; std::to_string would give 0.500000.
        std::ostringstream number;
        number << value.number;
        return at + "NUMBER " + number.str();
    }
    case SLIB_IDENTIFIER:
        return at + "IDENTIFIER " + std::string(value.text.view());
    case SLIB_STRING:
        return at + "STRING " + std::string(value.text.view());
    case SLIB_STRAY:
        return at + "STRAY";
    case SLIB_LINE:
        return at + "LINE " + std::string(value.text.view());
    case SLIB_LIBRARY:
        return at + "LIBRARY " + std::string(value.text.view());
    case SLIB_SET_INFINITE_TEMPLATE_LOCATION:
        return at + "SET_INFINITE_TEMPLATE_LOCATION " + std::string(value.text.view());
    default:
        // Codes below 256 are the characters themselves, so '(' shows as "1:(". A named token
        // without a case above shows its number, which keeps a failure readable.
        return at + (code < 256 ? std::string(1, static_cast<char>(code)) : "token " + std::to_string(code));
    }
}

// The described tokens in reading order and the whole error text; the end of the input is not
// recorded as a token.
struct Scan {
    std::vector<std::string> tokens;
    std::string err;
};

Scan ScanAll(const std::string& input) {
    ElementArena arena;
    std::ostringstream err;
    SlibLexer lexer(input, arena, err);
    Scan scan;
    SLIB_STYPE value{};
    // One value is reused for each token, so it is described, and its text copied, before the next
    // call overwrites it. The line is read after Next, so a token after a comment of several lines
    // carries the line it stands on itself.
    for (int code = lexer.Next(value); code != SLIB_YYEOF; code = lexer.Next(value))
        scan.tokens.push_back(Describe(code, value, lexer.line()));
    scan.err = err.str();
    return scan;
}

// Rows that leave err out expect an empty error stream.
struct LexCase {
    const char* name;
    std::string input;
    std::vector<std::string> tokens;
    std::string err = "";
};

TEST(LexerTest, Tokens) {
    // 1 followed by 400 zeros is far beyond the largest double, about 1.8e308, and the ".5" makes
    // it a real. The other is 1e-401, below the smallest double.
    const std::string overflow = "1" + std::string(400, '0') + ".5";
    const std::string underflow = "0." + std::string(400, '0') + "1";
    // Inputs with a NUL are built with an explicit length, since a string made from a plain
    // literal would end there. In the row of control characters the ';' after \x1f also ends the
    // escape, which would otherwise take in the 'b' as a hex digit. 9223372036854775807, the
    // largest signed 64-bit value, is still read; twenty nines give 0 and a message. A real that
    // is too large does the same, while one that is too small becomes 0 silently.
    const LexCase cases[] = {
        {"keywords in any case",
         "line Line LINE library",
         {"1:LINE line", "1:LINE Line", "1:LINE LINE", "1:LIBRARY library"}},
        {"longer words are identifiers",
         "LINE2 LINE.x _a.b_1",
         {"1:IDENTIFIER LINE2", "1:IDENTIFIER LINE.x", "1:IDENTIFIER _a.b_1"}},
        {"the longest keyword",
         "set_infinite_template_location",
         {"1:SET_INFINITE_TEMPLATE_LOCATION set_infinite_template_location"}},
        {"a point after digits needs a digit", "1. ", {"1:NUMBER 1", "1:STRAY"}},
        {"a point before digits", ".5", {"1:NUMBER 0.5"}},
        {"a second point starts a number", "1.5.5", {"1:NUMBER 1.5", "1:NUMBER 0.5"}},
        {"no sign and no exponent", "-3 1e5", {"1:-", "1:NUMBER 3", "1:NUMBER 1", "1:IDENTIFIER e5"}},
        {"single characters",
         "()*+,-/:={}",
         {"1:(", "1:)", "1:*", "1:+", "1:,", "1:-", "1:/", "1::", "1:=", "1:{", "1:}"}},
        {"stray characters", "!#$%&'<>?[]^~@`|\x7f", std::vector<std::string>(17, "1:STRAY")},
        {"semicolons and control characters are skipped",
         "a;\x01\x0b\x0c\r\x1f;b",
         {"1:IDENTIFIER a", "1:IDENTIFIER b"}},
        {"a string keeps every byte up to its quote", "\"a b;/*Ä*/\"", {"1:STRING a b;/*Ä*/"}},
        {"a string broken by a line end",
         "\"ab\ncd\"",
         {"1:STRAY", "1:IDENTIFIER ab", "2:IDENTIFIER cd", "2:STRAY"}},
        {"bytes beyond ASCII are stray outside strings", "\xc3\x84", {"1:STRAY", "1:STRAY"}},
        {"a NUL outside comments is stray",
         std::string("a\0b", 3),
         {"1:IDENTIFIER a", "1:STRAY", "1:IDENTIFIER b"}},
        {"a string stops at a NUL",
         std::string("\"a\0\"", 4),
         {"1:STRAY", "1:IDENTIFIER a", "1:STRAY", "1:STRAY"}},
        {"two slashes are two divisions", "a//b", {"1:IDENTIFIER a", "1:/", "1:/", "1:IDENTIFIER b"}},
        {"comments count their lines", "a /* x\ny\n */ b", {"1:IDENTIFIER a", "3:IDENTIFIER b"}},
        {"a comment ends at a NUL", std::string("/* x\0 b", 7), {"1:IDENTIFIER b"}},
        {"an unterminated comment runs to the end", "a /* b\nc", {"1:IDENTIFIER a"}},
        {"a backslash before a line end continues the line",
         "a \\\nb \\ c",
         {"1:IDENTIFIER a", "2:IDENTIFIER b", "2:STRAY", "2:IDENTIFIER c"}},
        {"overlong digits",
         "99999999999999999999 9223372036854775807",
         {"1:NUMBER 0", "1:NUMBER 9.22337e+18"},
         "1: invalid number, 0 used\n"},
        {"a real too large to hold", "\n" + overflow, {"2:NUMBER 0"}, "2: invalid number, 0 used\n"},
        {"a real too small to hold is 0", underflow, {"1:NUMBER 0"}},
    };
    for (const LexCase& c : cases) {
        // Adds the row's name to a failure, which would otherwise show only the line inside the
        // loop.
        SCOPED_TRACE(c.name);
        const Scan scan = ScanAll(c.input);
        EXPECT_EQ(scan.tokens, c.tokens);
        // Also shows that the scanner itself reports nothing for stray characters; they only come
        // out as tokens.
        EXPECT_EQ(scan.err, c.err);
    }
}

} // namespace
