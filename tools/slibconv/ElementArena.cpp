/*
 * Counts elements as they are made and adds up pairwise clean-up work, throwing before a limit is
 * passed. The work total is not reset between symbols, so all clean-ups of a conversion share one
 * allowance.
 */
#include "slibconv/ElementArena.h"

#include "slibconv/ConversionError.h"

namespace slibconv {

void ElementArena::StartSymbol(std::string_view name) {
    symbol_ = name;
    symbolCount_ = 0;
    cleaning_ = false;
}

void ElementArena::StartCleanup(std::string_view name, std::size_t held) {
    symbol_ = name;
    symbolCount_ = held;
    cleaning_ = true;
    Spend(held * held);
}

std::string_view ElementArena::Keep(std::string_view text) {
    return texts_.emplace_back(text);
}

void ElementArena::Count() {
    if (symbolCount_ >= kSymbolLimit || elements_.size() >= kConversionLimit)
        TooMany();
    // From n to n + 1 elements the pairs grow by 2n + 1.
    if (cleaning_)
        Spend(2 * symbolCount_ + 1);
    ++symbolCount_;
}

void ElementArena::Spend(std::size_t work) {
    // Compared by subtraction, which cannot wrap: cleanupWork_ never exceeds kCleanupWork.
    if (work > kCleanupWork - cleanupWork_)
        TooMany();
    cleanupWork_ += work;
}

void ElementArena::TooMany() const {
    throw ConversionError("symbol " + symbol_ + " has too many elements");
}

} // namespace slibconv
