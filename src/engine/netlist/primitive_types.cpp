/*
 * Turns a Yosys cell type into a function code, an operator code and a base name, and a cell's
 * port name into the one the database uses. ClassifyCellType tries the sequential families first,
 * by prefix or exact name, and only then the table of combinational types; what neither knows
 * stays a box with no operator. The function code it yields is what PrimitivePortName takes,
 * because only codes 11 to 13 rename their ports.
 */
#include "engine/netlist/primitive_types.h"

#include <cctype>
#include <unordered_map>

namespace zorovure::netlist {

namespace {

struct Entry {
    int fcn;
    int op;
};

// Word-level and gate-level cells. A bitwise operator of one bit is a gate.
const std::unordered_map<std::string_view, Entry>& Table() {
    // The keys view string literals, so they stay valid for the whole run. Each entry with an
    // operator other than 34 has function 20; the rest differ by function alone. Types may share
    // an entry, as "$eq" and "$eqx" do.
    static const std::unordered_map<std::string_view, Entry> table = {
        {"$_NOT_", {2, 34}},   {"$not", {2, 34}},         {"$logic_not", {2, 34}},   {"$_BUF_", {3, 34}},
        {"$pos", {3, 34}},     {"$_AND_", {4, 34}},       {"$reduce_and", {4, 34}},  {"$logic_and", {4, 34}},
        {"$_OR_", {5, 34}},    {"$reduce_or", {5, 34}},   {"$reduce_bool", {5, 34}}, {"$logic_or", {5, 34}},
        {"$_XOR_", {6, 34}},   {"$reduce_xor", {6, 34}},  {"$_NAND_", {7, 34}},      {"$_NOR_", {8, 34}},
        {"$_XNOR_", {9, 34}},  {"$reduce_xnor", {9, 34}}, {"$_MUX_", {10, 34}},      {"$mux", {10, 34}},
        {"$_TBUF_", {15, 34}}, {"$tribuf", {15, 34}},     {"$add", {20, 0}},         {"$sub", {20, 1}},
        {"$neg", {20, 2}},     {"$mul", {20, 5}},         {"$div", {20, 6}},         {"$divfloor", {20, 6}},
        {"$eq", {20, 7}},      {"$eqx", {20, 7}},         {"$ne", {20, 8}},          {"$nex", {20, 8}},
        {"$lt", {20, 9}},      {"$gt", {20, 10}},         {"$le", {20, 11}},         {"$ge", {20, 12}},
        {"$shr", {20, 14}},    {"$sshr", {20, 15}},       {"$shl", {20, 16}},        {"$sshl", {20, 17}},
        {"$mod", {20, 20}},    {"$modfloor", {20, 21}},   {"$pow", {20, 22}},        {"$alu", {20, 32}},
        {"$and", {20, 24}},    {"$or", {20, 25}},         {"$xor", {20, 26}},        {"$xnor", {20, 29}},
        {"$shift", {20, 13}},  {"$shiftx", {20, 13}},     {"$macc", {20, 13}},       {"$lcu", {20, 13}},
    };
    return table;
}

int SequentialFcn(std::string_view type) {
    if (type.starts_with("$_DLATCH") || type == "$dlatch" || type == "$adlatch" || type == "$dlatchsr" ||
        type.starts_with("$_SR_"))
        return 13;
    if (type.starts_with("$_DFFE_") || type.starts_with("$_SDFFE_") || type.starts_with("$_SDFFCE_") ||
        type.starts_with("$_DFFSRE_") || type == "$dffe" || type == "$adffe" || type == "$sdffe" ||
        type == "$sdffce" || type == "$dffsre" || type == "$aldffe")
        return 12;
    // The closing underscore keeps "$_DFF_" from matching "$_DFFE_PP_", which has to give 12.
    if (type.starts_with("$_DFF_") || type.starts_with("$_SDFF_") || type.starts_with("$_DFFSR_") ||
        type.starts_with("$_ALDFF_") || type == "$dff" || type == "$adff" || type == "$sdff" ||
        type == "$dffsr" || type == "$aldff" || type == "$ff" || type == "$_FF_")
        return 11;
    return 0;
}

// "$_DFFE_PN0P_" becomes "DFFE_PN0P" and "$add" becomes "ADD": every "$" goes, but underscores go
// only at the ends. A type with nothing else in it gives "BOX", so the name is never empty.
std::string BaseName(std::string_view type) {
    std::string out;
    for (char c : type)
        if (c != '$')
            out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    while (!out.empty() && out.front() == '_')
        out.erase(out.begin());
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out.empty() ? "BOX" : out;
}

} // namespace

PrimitiveKind ClassifyCellType(std::string_view type, bool singleBit) {
    PrimitiveKind kind;
    kind.baseName = BaseName(type);
    if (const int fcn = SequentialFcn(type)) {
        kind.fcn = fcn;
        return kind;
    }
    auto found = Table().find(type);
    if (found == Table().end())
        return kind;
    kind.fcn = found->second.fcn;
    kind.op = found->second.op;
    // A one-bit bitwise operator is drawn as its gate.
    if (singleBit && kind.op >= 24 && kind.op <= 29) {
        // The index is the operator less 24: a one-bit "$xnor" has operator 29, takes gate[5] and
        // so gets 9, the code "$_XNOR_" has in the table.
        static const int gate[] = {4, 5, 6, 7, 8, 9};
        kind.fcn = gate[kind.op - 24];
        kind.op = 34;
    }
    return kind;
}

std::string PrimitivePortName(int fcn, std::string_view port) {
    if (fcn < 11 || fcn > 13)
        return std::string(port);
    static const std::unordered_map<std::string_view, std::string_view> names = {
        {"D", "in"},    {"Q", "out"},      {"C", "clk"},      {"CLK", "clk"},   {"E", "ce"},  {"EN", "ce"},
        {"R", "reset"}, {"ARST", "reset"}, {"SRST", "reset"}, {"CLR", "reset"}, {"S", "set"}, {"SET", "set"}};
    // The lookup is case-sensitive, and a port outside the table keeps its name. "E" finds "ce"
    // here, which holds for codes 11 and 12; a latch overrides it below.
    auto found = names.find(port);
    if (found == names.end())
        return std::string(port);
    // A latch's enable is its clock.
    if (fcn == 13 && (port == "E" || port == "EN"))
        return "clk";
    return std::string(found->second);
}

} // namespace zorovure::netlist
