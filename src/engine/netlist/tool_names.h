#pragma once

// Database names from tool names. Yosys names may hold "$", "\" and "." (and
// derived modules encode parameters in their names); database names must be
// plain Tcl words and free of the "." hierarchy separator. The mapping keeps
// the tool name beside each object, so the two sides translate both ways.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zorovure::netlist {

// A safe name for a tool name: derived-module names become base + parameter
// values ("$paramod\sub\W=s32'...0100" -> "sub_W_4"); every character outside
// letters, digits and "_-+=:#,'@!%&~" becomes "_"; a leading "\" is dropped.
std::string SafeName(std::string_view toolName);

// Values of Yosys constants written as bit strings ("0101") become decimal
// text; other texts stay as they are (a trailing blank that marks a text
// which only looks like bits is dropped).
std::string AttributeText(std::string_view value);

// Whether a tool name is already a safe name (not generated, nothing in it
// made safe).
bool IsPlainName(std::string_view toolName);

// Unique names inside one scope: a taken name gets "_1", "_2", ...
class UniqueNames {
public:
    std::string Claim(std::string name);
    // The unique safe names of a run of tool names, in their order; the plain
    // names claim theirs first, so a name made safe never takes the name of
    // a plain object of the scope.
    std::vector<std::string> ClaimAll(const std::vector<std::string_view>& toolNames);

private:
    std::unordered_set<std::string> used_;
};

} // namespace zorovure::netlist
