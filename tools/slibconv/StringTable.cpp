/*
 * Picks bucket counts and computes the hashes that decide a key's bucket, and with it the order of
 * a table walk. Changing a size or a hash step reorders the written symbols.
 */
#include "slibconv/StringTable.h"

#include <algorithm>
#include <array>

namespace slibconv {

namespace {

constexpr std::array<std::size_t, 16> kTableSizes = {9,    19,   37,    79,    157,   317,   631,    1279,
                                                     2557, 5119, 10223, 20479, 40949, 81919, 163819, 327673};

// A byte as the signed char it is on the targets the tables were made on.
std::uint32_t SignedByte(char byte) {
    return static_cast<std::uint32_t>(static_cast<int>(static_cast<signed char>(byte)));
}

} // namespace

std::size_t table_size_for(std::size_t requested) {
    // A request for 100 gives 157, and 400000 gives 327673.
    const auto size = std::lower_bound(kTableSizes.begin(), kTableSizes.end(), requested);
    return size == kTableSizes.end() ? kTableSizes.back() : *size;
}

std::uint32_t string_hash(std::string_view key) {
    std::uint32_t h = 0;
    for (const char byte : key) {
        // Up to this limit h * 16 still fits in 32 bits. For example, "ab" gives 97 * 16 + 98 =
        // 1650.
        if (h > 268435455u)
            h %= 16777213u;
        h = h * 16u + SignedByte(byte);
    }
    return h;
}

std::uint32_t StringHash::operator()(std::string_view key) const {
    return string_hash(key);
}

std::uint32_t VariableHash::operator()(std::string_view key) const {
    std::uint32_t h = 0;
    for (const char byte : key)
        h = h * 2u + SignedByte(byte);
    return h;
}

} // namespace slibconv
