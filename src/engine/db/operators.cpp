/*
 * Turns operator codes into texts and back by one table in which the position is the code, so
 * inserting or moving an entry changes the codes after it.
 */
#include "engine/db/operators.h"

#include <array>

namespace zorovure::db {

namespace {

// Index = operator code. Codes 1 and 2 (binary and unary minus) share "-";
// its look-up gives 1.
constexpr std::array<std::string_view, 34> kTexts = {"+",   "-",    "-",    "+1",  "-1",  "*",    "/",
                                                     "=",   "!=",   "<",    ">",   "<=",  ">=",   "BOX",
                                                     "SRL", "SRA",  "SLL",  "SLA", "ROR", "ROL",  "REM",
                                                     "%",   "^",    "|x|",  "AND", "OR",  "XOR",  "NAND",
                                                     "NOR", "XNOR", "BOX2", "",    "+/-", "+1/-1"};

} // namespace

// The range test comes before the cast, so -1 or 34 gives "".
std::string_view OperatorText(int code) {
    if (code < 0 || code >= static_cast<int>(kTexts.size()))
        return "";
    return kTexts[static_cast<size_t>(code)];
}

int OperatorCode(std::string_view text) {
    // Without this test, "" would match the empty entry at 31 and return that code.
    if (text.empty())
        return kNoOperator;
    for (size_t i = 0; i < kTexts.size(); ++i)
        if (kTexts[i] == text)
            return static_cast<int>(i);
    return kNoOperator;
}

} // namespace zorovure::db
