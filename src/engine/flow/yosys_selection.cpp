/*
 * Builds selections from escaped names; the separators "/c:" and "/w:" are added after escaping,
 * so they stay active. Cell "u[3]" of module top becomes "top/c:u\[3\]".
 */
#include "engine/flow/yosys_selection.h"

#include <cstring>

namespace zorovure::flow {

std::string SelectionPattern(const std::string& name) {
    std::string pattern;
    pattern.reserve(name.size() + 4);
    for (char c : name) {
        if (std::strchr("\\*?[]%@/:=", c))
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

std::string CellSelection(const std::string& module, const std::string& cell) {
    return SelectionPattern(module) + "/c:" + SelectionPattern(cell);
}

std::string WireSelection(const std::string& module, const std::string& wire) {
    return SelectionPattern(module) + "/w:" + SelectionPattern(wire);
}

} // namespace zorovure::flow
