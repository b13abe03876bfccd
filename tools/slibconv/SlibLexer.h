#pragma once

#include "slibconv/SlibParser.h"

#include <cstddef>
#include <ostream>
#include <string_view>

namespace slibconv {

class ElementArena;

// The scanner of the slib language. Blanks, control characters, semicolons,
// comments and backslash-newline are skipped; keywords match in any case;
// any byte no token starts with (a NUL outside comments, a byte of 128 or
// above outside strings) is a stray token that no production accepts.
class SlibLexer {
public:
    SlibLexer(std::string_view input, ElementArena& arena, std::ostream& err);

    // The code of the next token, its value in value; 0 at the end.
    int Next(SLIB_STYPE& value);
    // The line being scanned, from 1.
    std::size_t line() const { return line_; }

private:
    void SkipIgnored();
    void SkipComment();
    int Number(SLIB_STYPE& value);
    int Word(SLIB_STYPE& value);
    int String(SLIB_STYPE& value);
    TokenText Keep(std::size_t start) const;
    char At(std::size_t offset) const { return at_ + offset < input_.size() ? input_[at_ + offset] : '\0'; }
    bool AtEnd() const { return at_ >= input_.size(); }

    std::string_view input_;
    ElementArena& arena_;
    std::ostream& err_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

} // namespace slibconv
