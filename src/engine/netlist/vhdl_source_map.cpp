/*
 * Carries places in GHDL's Verilog back to the VHDL they came from. AddGhdlVerilog gives each line
 * of such a file the location of the comment in force there, and records the first location that
 * drives each assigned name. Rewrite takes a src text apart, looks up each line and, where the
 * line has no location, falls back on LocateName. That tries the driven names first and the VHDL
 * texts second, keeping the texts it reads. A file has to be added before Rewrite or AddAlias can
 * use it.
 */
#include "engine/netlist/vhdl_source_map.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace zorovure::netlist {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// "file:line:col" of a GHDL comment.
bool ParseComment(std::string_view text, std::string& file, int& line, int& col) {
    const size_t last = text.rfind(':');
    if (last == std::string_view::npos || last == 0)
        return false;
    const size_t middle = text.rfind(':', last - 1);
    if (middle == std::string_view::npos)
        return false;
    // stoi throws on text without a number and on overflow; both mean an ordinary comment. line
    // may already be set when the result is false, but file is not.
    try {
        line = std::stoi(std::string(text.substr(middle + 1, last - middle - 1)));
        col = std::stoi(std::string(text.substr(last + 1)));
    } catch (...) {
        return false;
    }
    file = std::string(text.substr(0, middle));
    return true;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Name of the signal an "assign NAME = ..." line drives.
std::string AssignedName(std::string_view line) {
    // "assign q = d;" gives "q". A target that begins with another character, such as "{a, b}",
    // gives an empty name, which LocateName never looks up.
    line.remove_prefix(std::string_view("assign").size());
    line = Trim(line);
    size_t end = 0;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
        ++end;
    return std::string(line.substr(0, end));
}

} // namespace

bool VhdlSourceMap::AddGhdlVerilog(const std::string& verilogPath,
                                   const std::vector<std::string>& vhdlFiles) {
    std::ifstream in(verilogPath);
    if (!in)
        return false;
    GhdlFile file;
    file.vhdlFiles = vhdlFiles;
    file.readFrom = verilogPath;
    file.lineLocation.push_back(-1); // lines count from 1
    // Index of the location in force, -1 for none. Each line read must add exactly one entry to
    // lineLocation, or the lines after it would be looked up one off.
    int current = -1;
    std::string raw;
    while (std::getline(in, raw)) {
        const std::string_view line = Trim(raw);
        if (line.starts_with("/*") && line.size() > 4 && line.substr(line.size() - 2) == "*/") {
            Location location;
            if (ParseComment(Trim(line.substr(2, line.size() - 4)), location.file, location.line,
                             location.col)) {
                file.locations.push_back(location);
                current = static_cast<int>(file.locations.size() - 1);
            }
            file.lineLocation.push_back(-1);
            continue;
        }
        // A location holds until the next comment or until one of these lines; without the reset a
        // declaration would inherit the place of the statement before it.
        if (line.starts_with("wire ") || line.starts_with("reg ") || line.starts_with("input ") ||
            line.starts_with("output ") || line.starts_with("inout ") || line.starts_with("module ") ||
            line.starts_with("endmodule") || line.starts_with("("))
            current = -1;
        // When a name is assigned in several statements, emplace below keeps the first location.
        file.lineLocation.push_back(current);
        if (current >= 0 && line.starts_with("assign "))
            file.assigned.emplace(AssignedName(line), current);
    }
    files_[verilogPath] = std::move(file);
    return true;
}

std::vector<VhdlSourceMap::Input> VhdlSourceMap::Inputs() const {
    std::vector<Input> inputs;
    for (const auto& [path, file] : files_)
        inputs.push_back({path, file.readFrom, file.vhdlFiles});
    return inputs;
}

void VhdlSourceMap::AddAlias(const std::string& alias, const std::string& verilogPath) {
    // An unknown path is ignored. The alias gets a copy, so reading the Verilog file again later
    // does not change it; readFrom in the copy still names the file that was read.
    auto found = files_.find(verilogPath);
    if (found != files_.end())
        files_[alias] = found->second;
}

std::string VhdlSourceMap::Format(const Location& location) {
    const std::string line = std::to_string(location.line);
    const std::string col = std::to_string(location.col);
    return location.file + ":" + line + "." + col + "-" + line + "." + col;
}

namespace {

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// Offset of a port declaration of `name` ("name[, other] : in|out|inout|
// buffer"), or npos.
size_t FindPortDeclaration(const std::string& text, std::string_view name) {
    for (size_t at = 0; at + name.size() <= text.size(); ++at) {
        if (!StartsWithNoCase(std::string_view(text).substr(at), name) ||
            (at > 0 && IsWordChar(text[at - 1])) ||
            (at + name.size() < text.size() && IsWordChar(text[at + name.size()])))
            continue;
        // Runs over the other names of a list, so "a" is found in "a, b : in bit". A ";" that
        // comes first means no declaration starts here.
        size_t colon = at + name.size();
        while (colon < text.size() && text[colon] != ':' && text[colon] != ';')
            ++colon;
        if (colon >= text.size() || text[colon] != ':')
            continue;
        size_t mode = colon + 1;
        while (mode < text.size() && std::isspace(static_cast<unsigned char>(text[mode])))
            ++mode;
        const std::string_view rest = std::string_view(text).substr(mode);
        // The test of the next character makes the order of these words irrelevant and rejects
        // types: "integer" begins with "in" but goes on with a letter.
        for (std::string_view word : {"inout", "in", "out", "buffer"})
            if (StartsWithNoCase(rest, word) &&
                (rest.size() == word.size() || !IsWordChar(rest[word.size()])))
                return at;
    }
    return std::string::npos;
}

} // namespace

bool VhdlSourceMap::LocateName(const GhdlFile& file, std::string_view name, Location& out) const {
    if (name.empty())
        return false;
    auto assigned = file.assigned.find(std::string(name));
    if (assigned != file.assigned.end()) {
        out = file.locations[static_cast<size_t>(assigned->second)];
        return true;
    }
    for (const std::string& path : file.vhdlFiles) {
        auto cached = vhdlText_.find(path);
        if (cached == vhdlText_.end())
            cached = vhdlText_.emplace(path, ReadFile(path)).first;
        const std::string& text = cached->second;
        const size_t at = FindPortDeclaration(text, name);
        if (at == std::string::npos)
            continue;
        // With the name at offset 17 and the newline before it at 8, the column is 17 - 9 + 1 = 9.
        // On the first line there is no newline, and the column is at + 1.
        const size_t lineStart = text.rfind('\n', at);
        out.file = path;
        out.line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        out.col = static_cast<int>(at - (lineStart == std::string::npos ? 0 : lineStart + 1)) + 1;
        return true;
    }
    return false;
}

bool VhdlSourceMap::Rewrite(std::string_view src, std::string_view name, std::string& out) const {
    bool mapped = false;
    std::string result;
    size_t pos = 0;
    while (pos <= src.size()) {
        const size_t bar = src.find('|', pos);
        const std::string_view part =
            src.substr(pos, bar == std::string_view::npos ? src.size() - pos : bar - pos);
        pos = bar == std::string_view::npos ? src.size() + 1 : bar + 1;
        const size_t colon = part.rfind(':');
        auto file = colon == std::string_view::npos ? files_.end() : files_.find(part.substr(0, colon));
        if (file == files_.end())
            continue;
        // From here the text counts as mapped even if no place is found: such a part is dropped,
        // so out may be empty although the result is true. Parts that name other files are dropped
        // too.
        mapped = true;
        Location location;
        const int line = std::atoi(std::string(part.substr(colon + 1)).c_str());
        const auto& lines = file->second.lineLocation;
        if (line > 0 && line < static_cast<int>(lines.size()) && lines[static_cast<size_t>(line)] >= 0)
            location = file->second.locations[static_cast<size_t>(lines[static_cast<size_t>(line)])];
        else if (!LocateName(file->second, name, location))
            continue;
        if (!result.empty())
            result += "|";
        result += Format(location);
    }
    out = result;
    return mapped;
}

} // namespace zorovure::netlist
