#include "slibconv/ElementArena.h"

#include "slibconv/ConversionError.h"

namespace slibconv {

void ElementArena::StartSymbol(std::string_view name, std::size_t held) {
    symbol_ = name;
    symbolCount_ = held;
}

std::string_view ElementArena::Keep(std::string_view text) {
    return texts_.emplace_back(text);
}

void ElementArena::Count() {
    if (symbolCount_ >= kSymbolLimit || elements_.size() >= kConversionLimit)
        throw ConversionError("symbol " + symbol_ + " has too many elements");
    ++symbolCount_;
}

} // namespace slibconv
