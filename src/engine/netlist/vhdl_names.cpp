/*
 * Reshapes a name into a legal VHDL basic identifier and, through VhdlScope, makes it unique in
 * its region. Claim first derives the identifier and then tries suffixes against the lower-case
 * set, which Reserve fills too. Reserve does not look for clashes, so it has to come before the
 * claims that must avoid its name.
 */
#include "engine/netlist/vhdl_names.h"

#include "engine/core/letter_case.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace zorovure::netlist {

namespace {

constexpr std::string_view kReserved[] = {
    "abs",          "access",     "after",      "alias",     "all",       "and",
    "architecture", "array",      "assert",     "attribute", "begin",     "block",
    "body",         "buffer",     "bus",        "case",      "component", "configuration",
    "constant",     "disconnect", "downto",     "else",      "elsif",     "end",
    "entity",       "exit",       "file",       "for",       "function",  "generate",
    "generic",      "group",      "guarded",    "if",        "impure",    "in",
    "inertial",     "inout",      "is",         "label",     "library",   "linkage",
    "literal",      "loop",       "map",        "mod",       "nand",      "new",
    "next",         "nor",        "not",        "null",      "of",        "on",
    "open",         "or",         "others",     "out",       "package",   "port",
    "postponed",    "procedure",  "process",    "pure",      "range",     "record",
    "register",     "reject",     "rem",        "report",    "return",    "rol",
    "ror",          "select",     "severity",   "signal",    "shared",    "sla",
    "sll",          "sra",        "srl",        "subtype",   "then",      "to",
    "transport",    "type",       "unaffected", "units",     "until",     "use",
    "variable",     "wait",       "when",       "while",     "with",      "xnor",
    "xor"};

// Keywords ignore letter case in VHDL, so "Signal" is reserved as well.
bool Reserved(const std::string& identifier) {
    const std::string lower = Lower(identifier);
    return std::find(std::begin(kReserved), std::end(kReserved), lower) != std::end(kReserved);
}

} // namespace

std::string VhdlIdentifier(std::string_view name) {
    std::string out;
    for (char c : name) {
        // An underscore counts as not plain, so a run such as "__" or "$_" gives one underscore,
        // and none at the start. The range test holds even if the locale calls other bytes
        // alphanumeric.
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128;
        if (plain)
            out.push_back(c);
        else if (!out.empty() && out.back() != '_')
            out.push_back('_');
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    // "12" becomes "n12", and an empty result becomes "n".
    if (out.empty() || !std::isalpha(static_cast<unsigned char>(out.front())))
        out = "n" + out;
    // No reserved word has an underscore, so the form with "_i" cannot be reserved again.
    if (Reserved(out))
        out += "_i";
    return out;
}

std::string VhdlScope::Claim(std::string_view name) {
    const std::string base = VhdlIdentifier(name);
    std::string candidate = base;
    // Claiming "data" and then "DATA" gives "data" and "DATA_1": case is kept in the text but
    // ignored in the test. The base never ends in an underscore, so the suffix makes no double
    // one.
    for (int suffix = 1; taken_.count(Lower(candidate)); ++suffix)
        candidate = base + "_" + std::to_string(suffix);
    taken_.insert(Lower(candidate));
    return candidate;
}

void VhdlScope::Reserve(const std::string& identifier) {
    taken_.insert(Lower(identifier));
}

} // namespace zorovure::netlist
