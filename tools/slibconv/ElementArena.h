#pragma once

#include "slibconv/SlibObject.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace slibconv {

// Owns every element and every scanned text of one conversion until it ends,
// and holds each symbol (pieces the clean-up adds included) and the whole
// conversion to a number of elements, so that copies of copies can neither
// exhaust memory nor keep the passes busy for long.
class ElementArena {
public:
    static constexpr std::size_t kSymbolLimit = 10000;
    static constexpr std::size_t kConversionLimit = 1000000;
    // The clean-up compares the elements of a symbol pairwise: a symbol of n
    // elements costs n * n of this allowance, which one symbol at the element
    // limit uses up (a chain of copies that doubles up to it fits). Copies of
    // large symbols would otherwise keep a conversion busy for minutes.
    static constexpr std::size_t kCleanupWork = kSymbolLimit * kSymbolLimit;

    // Elements made from now on count against the named symbol being read.
    void StartSymbol(std::string_view name);
    // The same for the clean-up of a symbol that holds `held` elements; each
    // element it adds costs its share of the allowance too.
    void StartCleanup(std::string_view name, std::size_t held);

    template <class Element, class... Args> Element* Make(Args&&... args) {
        Count();
        auto element = std::make_unique<Element>(std::forward<Args>(args)...);
        Element* made = element.get();
        elements_.push_back(std::move(element));
        return made;
    }

    // A copy of the text that lives as long as the conversion.
    std::string_view Keep(std::string_view text);

private:
    void Count();
    void Spend(std::size_t work);
    [[noreturn]] void TooMany() const;

    std::vector<std::unique_ptr<SlibObject>> elements_;
    std::deque<std::string> texts_;
    std::string symbol_;
    std::size_t symbolCount_ = 0;
    bool cleaning_ = false;
    std::size_t cleanupWork_ = 0;
};

} // namespace slibconv
