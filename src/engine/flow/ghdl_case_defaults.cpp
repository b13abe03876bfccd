/*
 * Restores the default items missing from Verilog case blocks by joining two scans that go line by
 * line. CaseBlocks lists the cases of the Verilog with their module and assigned register, and
 * RawDefaults collects the multiplexer defaults of the raw netlist under the same pair of names.
 * AddCaseDefaults looks each case up by that pair and appends to an existing line.
 * HasCaseWithoutDefault needs the first scan alone, so it can be asked before there is a raw
 * netlist.
 */
#include "engine/flow/ghdl_case_defaults.h"

#include <cctype>
#include <map>
#include <regex>
#include <utility>

namespace zorovure::flow {

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Counts spaces only. An empty line has indent 0, so it ends the input scan in RawDefaults when
// the inputs are indented.
size_t Indent(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text.size() : first;
}

// A case written for a multiplexer: lines of its choices, the register they
// assign, whether it has a default, and its module.
struct CaseBlock {
    std::string module, reg;
    size_t lastChoice = 0;
    bool hasDefault = false;
};

std::vector<CaseBlock> CaseBlocks(const std::vector<std::string>& verilog) {
    // Takes the register from a line such as "4'b0010: n12_o <= n7_o;", here n12_o.
    static const std::regex choice(R"(^\s*[0-9]+'b[01xz?]+\s*:\s*([A-Za-z_][A-Za-z0-9_$]*)\s*<=)");
    // A default may also follow a semicolon, so one appended by AddCaseDefaults is seen and a
    // second run adds nothing.
    static const std::regex defaultItem(R"((^|;)\s*default\s*:)");
    std::vector<CaseBlock> blocks;
    std::string module;
    for (size_t i = 0; i + 1 < verilog.size(); ++i) {
        const std::string line = Trim(verilog[i]);
        // The name ends at the first space or parenthesis: "module alu (" gives "alu".
        if (line.rfind("module ", 0) == 0)
            module = line.substr(7, line.find_first_of(" (", 7) - 7);
        if (line != "always @*" || Trim(verilog[i + 1]).rfind("case (", 0) != 0)
            continue;
        CaseBlock block{module, "", 0, false};
        size_t j = i + 2;
        for (; j < verilog.size() && Trim(verilog[j]) != "endcase"; ++j) {
            std::smatch match;
            if (std::regex_search(verilog[j], match, choice)) {
                block.reg = match[1];
                block.lastChoice = j;
            }
            block.hasDefault = block.hasDefault || std::regex_search(verilog[j], defaultItem);
        }
        // A case without its endcase, or without a choice line of the known form, is left out.
        if (j < verilog.size() && !block.reg.empty())
            blocks.push_back(block);
        i = j;
    }
    return blocks;
}

// The Verilog text of a default input in GHDL's raw form, "" when unknown.
std::string DefaultExpression(const std::string& text) {
    // An undefined or floating constant keeps its width: "%5:$x{n7w4} := $const_X" gives 4'bx,
    // which Verilog extends to four x bits.
    static const std::regex undefined(R"(^%\d+:\$\w+\{n\d+w(\d+)\} := \$const_([XZ01]))");
    // The sign letter is dropped: "4'uh5" becomes 4'h5.
    static const std::regex constant(R"(^%\d+:\$\w+\{n\d+w\d+\} := (\d+)'[us]?([hbd])([0-9a-fA-F]+))");
    static const std::regex instance(R"(^%(\d+):\$(\w+)\{)");
    static const std::regex signal(R"(^\\([A-Za-z_][A-Za-z0-9_]*)[:{])");
    std::smatch match;
    if (std::regex_search(text, match, undefined))
        return match[1].str() + "'b" + static_cast<char>(std::tolower(match[2].str()[0]));
    if (std::regex_search(text, match, constant))
        return match[1].str() + "'" + match[2].str() + match[3].str();
    // Must come after both constant forms, whose lines start the same way and would match here
    // too.
    if (std::regex_search(text, match, instance))
        return "n" + match[1].str() + "_" + match[2].str();
    if (std::regex_search(text, match, signal))
        return match[1];
    return "";
}

// Defaults of the multiplexers of the raw netlist, by module and the Verilog
// name of the multiplexer's output.
std::map<std::pair<std::string, std::string>, std::string> RawDefaults(const std::vector<std::string>& raw) {
    static const std::regex module(R"(^\s*module \{m\d+\} \\(\S+))");
    static const std::regex pmux(R"(%(\d+):\$(\w+)\{n\d+w\d+\} := \$pmux\{)");
    std::map<std::pair<std::string, std::string>, std::string> defaults;
    std::string current;
    for (size_t i = 0; i + 1 < raw.size(); ++i) {
        std::smatch match;
        if (std::regex_search(raw[i], match, module)) {
            current = match[1];
            continue;
        }
        if (!std::regex_search(raw[i], match, pmux))
            continue;
        // Built like the instance names in DefaultExpression: "%12:$o{" gives n12_o, the name the
        // Verilog case assigns.
        const std::string output = "n" + match[1].str() + "_" + match[2].str();
        // The multiplexer's inputs are the lines indented like its first one.
        const size_t indent = Indent(raw[i + 1]);
        for (size_t j = i + 1; j < raw.size() && Indent(raw[j]) >= indent; ++j) {
            const std::string line = Trim(raw[j]);
            // Deeper lines belong to nested inputs, whose own $def must not be taken for this
            // multiplexer's.
            if (Indent(raw[j]) != indent || line.rfind(".$def{", 0) != 0)
                continue;
            const size_t colon = line.find("}: ");
            if (colon != std::string::npos) {
                const std::string expression = DefaultExpression(line.substr(colon + 3));
                if (!expression.empty())
                    defaults[{current, output}] = expression;
            }
            break;
        }
    }
    return defaults;
}

} // namespace

bool HasCaseWithoutDefault(const std::vector<std::string>& verilog) {
    for (const CaseBlock& block : CaseBlocks(verilog))
        if (!block.hasDefault)
            return true;
    return false;
}

void AddCaseDefaults(std::vector<std::string>& verilog, const std::vector<std::string>& raw) {
    const auto defaults = RawDefaults(raw);
    // The blocks are collected before the first edit and no line is inserted, so every lastChoice
    // index stays valid.
    for (const CaseBlock& block : CaseBlocks(verilog)) {
        if (block.hasDefault)
            continue;
        auto found = defaults.find({block.module, block.reg});
        if (found != defaults.end())
            verilog[block.lastChoice] += " default: " + block.reg + " <= " + found->second + ";";
    }
}

} // namespace zorovure::flow
