/*
 * Maps tool names to database names in two steps: SafeName picks a rule by the first characters of
 * the name and rewrites it in permitted characters, and UniqueNames then settles clashes within a
 * scope. "$paramod" has to be tested before the plain "$" rule, which would match it too.
 * Different tool names can come out equal, so a result of SafeName is not unique until it has been
 * claimed.
 */
#include "engine/netlist/tool_names.h"

#include <cctype>
#include <cstring>

namespace zorovure::netlist {

namespace {

// strchr also finds the terminating null of its string, so '\0' has to be ruled out first or it
// would pass as allowed.
bool Allowed(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || (c != '\0' && std::strchr("_-+=:#,'@!%&~", c));
}

std::string Clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back(Allowed(c) ? c : '_');
    return out;
}

bool IsBits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (c != '0' && c != '1')
            return false;
    return true;
}

// Up to 64 bits fit the accumulator: "0101" gives "5". Longer strings stay bits, as shifting would
// drop their high end.
std::string BitsToDecimal(std::string_view bits) {
    if (bits.size() > 64)
        return std::string(bits);
    unsigned long long value = 0;
    for (char c : bits)
        value = (value << 1) | static_cast<unsigned long long>(c == '1');
    return std::to_string(value);
}

// "s32'0000...0100" or "32'..." -> decimal; anything else cleaned.
std::string ParameterValue(std::string_view value) {
    const size_t tick = value.find('\'');
    if (tick != std::string_view::npos && IsBits(value.substr(tick + 1)))
        return BitsToDecimal(value.substr(tick + 1));
    return Clean(value);
}

std::string DerivedModuleName(std::string_view name) {
    std::string_view rest = name.substr(std::strlen("$paramod"));
    std::string hash;
    // "$paramod$0123456789abcdef\sub" has a hash in place of parameter values: its first 8
    // characters are kept and go last, giving "sub_01234567", which helps to tell variants of one
    // module apart.
    if (!rest.empty() && rest.front() == '$') {
        const size_t slash = rest.find('\\');
        hash = std::string(rest.substr(1, std::min<size_t>(8, slash - 1)));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    std::string out;
    size_t pos = 0;
    bool first = true;
    while (pos < rest.size()) {
        if (rest[pos] == '\\')
            ++pos;
        const size_t next = rest.find('\\', pos);
        std::string_view part =
            rest.substr(pos, next == std::string_view::npos ? rest.size() - pos : next - pos);
        if (first) {
            out = Clean(part);
            first = false;
        } else {
            // A part without "=" is added by its name alone; otherwise name and value are joined,
            // so "W=s4'0101" adds "_W_5".
            const size_t eq = part.find('=');
            out += "_" + Clean(part.substr(0, eq));
            if (eq != std::string_view::npos)
                out += "_" + ParameterValue(part.substr(eq + 1));
        }
        pos = next == std::string_view::npos ? rest.size() : next;
    }
    if (!hash.empty())
        out += "_" + Clean(hash);
    return out.empty() ? "_paramod" : out;
}

// "$add$/path/file.v:8$5" -> "_add_file_v_8_5": generated names keep their
// kind, source file name, line and number, not the folder.
std::string GeneratedName(std::string_view name) {
    std::string out;
    size_t pos = 0;
    while (pos < name.size()) {
        size_t next = name.find('$', pos + 1);
        if (next == std::string_view::npos)
            next = name.size();
        std::string_view part = name.substr(pos + 1, next - pos - 1);
        const size_t slash = part.rfind('/');
        if (slash != std::string_view::npos)
            part.remove_prefix(slash + 1);
        out += "_" + Clean(part);
        pos = next;
    }
    // Clean lets ":" through, so the one between file and line is replaced here.
    for (char& c : out)
        if (c == ':')
            c = '_';
    return out;
}

} // namespace

std::string SafeName(std::string_view toolName) {
    if (toolName.rfind("$paramod", 0) == 0)
        return DerivedModuleName(toolName);
    if (!toolName.empty() && toolName.front() == '$')
        return GeneratedName(toolName);
    if (!toolName.empty() && toolName.front() == '\\')
        toolName.remove_prefix(1);
    if (toolName.empty())
        return "_";
    return Clean(toolName);
}

std::string AttributeText(std::string_view value) {
    if (IsBits(value))
        return BitsToDecimal(value);
    // "0101 " comes out as the text "0101" and not as 5, because the bit test above has already
    // failed on the blank.
    if (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    return std::string(value);
}

bool IsPlainName(std::string_view toolName) {
    return !toolName.empty() && toolName.front() != '$' && toolName.front() != '\\' &&
           SafeName(toolName) == toolName;
}

std::vector<std::string> UniqueNames::ClaimAll(const std::vector<std::string_view>& toolNames) {
    // Two passes over the same list: for "\a" and "a" the plain "a" keeps its name in the first
    // pass and "\a" becomes "a_1" in the second. Writing to names[i] keeps the input order.
    std::vector<std::string> names(toolNames.size());
    for (const bool plain : {true, false})
        for (size_t i = 0; i < toolNames.size(); ++i)
            if (IsPlainName(toolNames[i]) == plain)
                names[i] = Claim(SafeName(toolNames[i]));
    return names;
}

std::string UniqueNames::Claim(std::string name) {
    if (used_.insert(name).second)
        return name;
    // Suffixed names are recorded as well: after "a" has been claimed twice, a claim of "a_1" gets
    // "a_1_1".
    for (int suffix = 1;; ++suffix) {
        std::string candidate = name + "_" + std::to_string(suffix);
        if (used_.insert(candidate).second)
            return candidate;
    }
}

} // namespace zorovure::netlist
