#pragma once

// Look-ups by name in a list of named objects of one arena.

#include "engine/db/arena.h"

#include <string_view>

namespace zorovure::db {

// Index in `list` (of arena objects of type T) of the one named `name`, or
// kNone. Builds the index on first use.
template <class T>
int32_t FindByName(NameIndex& index, const std::vector<uint32_t>& list, const std::vector<T>& objects,
                   std::string_view name) {
    if (!index.built) {
        index.map.reserve(list.size());
        for (uint32_t i : list)
            index.map.emplace(objects[i].name, i);
        index.built = true;
    }
    auto found = index.map.find(std::string(name));
    return found == index.map.end() ? kNone : static_cast<int32_t>(found->second);
}

bool EqualNoCase(std::string_view a, std::string_view b);

template <class T>
int32_t FindByNameNoCase(const std::vector<uint32_t>& list, const std::vector<T>& objects,
                         std::string_view name) {
    for (uint32_t i : list)
        if (EqualNoCase(objects[i].name, name))
            return static_cast<int32_t>(i);
    return kNone;
}

} // namespace zorovure::db
