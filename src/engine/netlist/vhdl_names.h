#pragma once

// VHDL identifiers for tool names: letters, digits and single underscores,
// a letter first, no underscore last, no reserved word; unique within one
// declarative region, where VHDL ignores letter case.

#include <set>
#include <string>
#include <string_view>

namespace zorovure::netlist {

// The basic identifier closest to a name ("$abc$12$n3" -> "abc_12_n3").
std::string VhdlIdentifier(std::string_view name);

// One declarative region: every name claimed is a legal identifier no other
// name of the region has (compared without case).
class VhdlScope {
public:
    std::string Claim(std::string_view name);
    // Marks an identifier taken (as it is) without claiming a variant.
    void Reserve(const std::string& identifier);

private:
    std::set<std::string> taken_; // lower case
};

} // namespace zorovure::netlist
