/*
 * Cuts slib text into tokens, one for each call of Next. A call first skips what lies between
 * tokens, then chooses a reader by the first character, and that reader moves at_ past the token.
 * The value is filled for numbers, words and strings; punctuation is returned as its own character
 * code. at_ moves forward only, and line_ counts the line ends passed on the way, so messages can
 * name the line. Bad input gives a message or a stray token and scanning can go on.
 */
#include "slibconv/SlibLexer.h"

#include "slibconv/ElementArena.h"
#include "slibconv/TextFormat.h"

#include <charconv>
#include <limits>
#include <string>

namespace slibconv {

namespace {

struct Keyword {
    std::string_view word;
    int code;
};

// Words must be in upper case here, because SameWord folds the scanned text and not the keyword.
constexpr Keyword kKeywords[] = {
    {"LIBRARY", SLIB_LIBRARY},
    {"SYMBOL", SLIB_SYMBOL},
    {"SUB_SYMBOL", SLIB_SUB_SYMBOL},
    {"PIN", SLIB_PIN},
    {"LINE", SLIB_LINE},
    {"ARC", SLIB_ARC},
    {"TEXT", SLIB_TEXT},
    {"CIRCLE", SLIB_CIRCLE},
    {"LAYER", SLIB_LAYER},
    {"VISIBLE", SLIB_VISIBLE},
    {"LINE_WIDTH", SLIB_LINE_WIDTH},
    {"SCALABLE_LINES", SLIB_SCALABLE_LINES},
    {"RED", SLIB_RED},
    {"BLUE", SLIB_BLUE},
    {"GREEN", SLIB_GREEN},
    {"ANNOTATE_SYMBOL", SLIB_ANNOTATE_SYMBOL},
    {"SET_ROUTE_GRID", SLIB_SET_ROUTE_GRID},
    {"SET_EXTERNAL_SCALE", SLIB_SET_EXTERNAL_SCALE},
    {"SET_METER_SCALE", SLIB_SET_METER_SCALE},
    {"SQRT", SLIB_SQRT},
    {"CEIL", SLIB_CEIL},
    {"SET_FONT", SLIB_SET_FONT},
    {"SET_MINIMUM_BOUNDARY", SLIB_SET_MINIMUM_BOUNDARY},
    {"CANONICAL_PIN_NUMBER", SLIB_CANONICAL_PIN_NUMBER},
    {"DEFINE", SLIB_DEFINE},
    {"VARIABLE", SLIB_VARIABLE},
    {"SET_USABLE_AREA", SLIB_SET_USABLE_AREA},
    {"MINIMUM", SLIB_MINIMUM},
    {"MAXIMUM", SLIB_MAXIMUM},
    {"VALUE", SLIB_VALUE},
    {"SET_INFINITE_TEMPLATE_LOCATION", SLIB_SET_INFINITE_TEMPLATE_LOCATION},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
// A period or digit may continue a word but not start one, so U1.A2 is a single word.
bool IsWordChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '.';
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameWord(std::string_view text, std::string_view keyword) {
    if (text.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Upper(text[i]) != keyword[i])
            return false;
    return true;
}

// Skipped between tokens: every control character but the line end and the
// NUL, the blank and the semicolon.
bool IsIgnored(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 1 && byte <= 31 && byte != '\n') || c == ' ' || c == ';';
}

bool IsSingle(char c) {
    return std::string_view("()*+,-/:={}").find(c) != std::string_view::npos;
}

// The value of a digit string; false when it does not fit a long.
bool LongValue(std::string_view digits, double& value) {
    // from_chars leaves number untouched when the digits overflow, so value becomes 0 and the
    // error code alone tells that apart from a real 0.
    long number = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    value = static_cast<double>(number);
    return result.ec == std::errc();
}

// The value of digits, a point and digits; false when it is too large to
// hold. One too small to hold is 0.
bool RealValue(std::string_view text, double& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc())
        return true;
    // A range error does not say which way it went. A whole part of zeros, or none, means the
    // number was too small and 0 is accepted; any other digit before the point means it was too
    // large.
    const std::string_view whole = text.substr(0, text.find('.'));
    value = 0;
    return whole.find_first_not_of('0') == std::string_view::npos;
}

} // namespace

SlibLexer::SlibLexer(std::string_view input, ElementArena& arena, std::ostream& err)
    : input_(input), arena_(arena), err_(err) {}

int SlibLexer::Next(SLIB_STYPE& value) {
    SkipIgnored();
    if (AtEnd())
        return SLIB_YYEOF;
    const char c = At(0);
    // At gives a NUL beyond the input, so looking one character ahead needs no check for the end.
    // A sign is a token of its own and is not part of the number.
    if (IsDigit(c) || (c == '.' && IsDigit(At(1))))
        return Number(value);
    if (IsLetter(c))
        return Word(value);
    if (c == '"')
        return String(value);
    // Step over the character before deciding what it is. A stray byte is thereby consumed too,
    // and the next call cannot meet it again.
    ++at_;
    if (IsSingle(c))
        return c;
    return SLIB_STRAY;
}

void SlibLexer::SkipIgnored() {
    while (!AtEnd()) {
        const char c = At(0);
        if (c == '\n') {
            ++line_;
            ++at_;
        } else if (c == '\\' && At(1) == '\n') {
            // The joined line still counts as a line of the input, so later messages keep the
            // right number.
            ++line_;
            at_ += 2;
        } else if (c == '/' && At(1) == '*') {
            at_ += 2;
            SkipComment();
        } else if (IsIgnored(c)) {
            ++at_;
        } else {
            return;
        }
    }
}

// A comment ends at "*/", at a NUL and at the end of the input.
void SlibLexer::SkipComment() {
    while (!AtEnd()) {
        const char c = input_[at_++];
        if (c == '\n')
            ++line_;
        else if (c == '\0')
            return;
        else if (c == '*' && At(0) == '/') {
            ++at_;
            return;
        }
    }
}

int SlibLexer::Number(SLIB_STYPE& value) {
    const std::size_t start = at_;
    while (IsDigit(At(0)))
        ++at_;
    // A point belongs to the number only with a digit after it: "1.5" is one token, while "1."
    // gives 1 and leaves the point for the next call, where it is stray.
    const bool real = At(0) == '.' && IsDigit(At(1));
    if (real) {
        ++at_;
        while (IsDigit(At(0)))
            ++at_;
    }
    const std::string_view text = input_.substr(start, at_ - start);
    if (!(real ? RealValue(text, value.number) : LongValue(text, value.number))) {
        Print(err_, line_, ": invalid number, 0 used\n");
        // The token is still delivered as a number, so an oversized value does not also become a
        // syntax error.
        value.number = 0;
    }
    return SLIB_NUMBER;
}

int SlibLexer::Word(SLIB_STYPE& value) {
    const std::size_t start = at_;
    while (IsWordChar(At(0)))
        ++at_;
    // The whole run of word characters is taken before the lookup, so LINE2 is an identifier and
    // not LINE followed by 2. Keywords get their text as well, in the spelling of the input.
    value.text = Keep(start);
    for (const Keyword& keyword : kKeywords)
        if (SameWord(value.text.view(), keyword.word))
            return keyword.code;
    return SLIB_IDENTIFIER;
}

// A string runs to the next double quote on its line; without one, the
// double quote is a stray character.
int SlibLexer::String(SLIB_STYPE& value) {
    // The length 3 is spelled out because the set holds a NUL, which would otherwise end it early.
    const std::size_t end = input_.find_first_of(std::string_view("\"\n\0", 3), at_ + 1);
    // Past the opening quote on both outcomes: a stray quote is consumed alone, and the text after
    // it is scanned as ordinary tokens.
    ++at_;
    if (end == std::string_view::npos || input_[end] != '"')
        return SLIB_STRAY;
    const std::size_t start = at_;
    // Keep takes everything from start up to at_, so at_ rests on the closing quote during the
    // call and moves over it afterwards. An empty string gives a text of length 0.
    at_ = end;
    value.text = Keep(start);
    ++at_;
    return SLIB_STRING;
}

TokenText SlibLexer::Keep(std::size_t start) const {
    const std::string_view kept = arena_.Keep(input_.substr(start, at_ - start));
    return {kept.data(), kept.size()};
}

} // namespace slibconv
