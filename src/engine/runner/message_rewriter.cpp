/*
 * Turns one line of tool output into the transcript's wording by trying three patterns in turn: a
 * source position, a leading ERROR:, and a program name followed by a kind. The first pattern that
 * fits the whole line decides, and a line that fits none comes back unchanged. Text behind a
 * source position is classified once more by its own kind word, and its relative file name is
 * joined to the working directory.
 */
#include "engine/runner/message_rewriter.h"

#include "engine/core/letter_case.h"

#include <regex>

namespace zorovure::runner {

namespace {

// "error: x" / "ERROR: x" / "warning: x" / "note: x" -> the transcript's word.
std::string Classified(std::string_view text) {
    static const std::regex kind(R"(^\s*(error|warning|note|info)\s*:\s*(.*)$)", std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    if (std::regex_match(text.begin(), text.end(), match, kind)) {
        const std::string word = Lower(match[1].str());
        const std::string rest = match[2].str();
        if (word == "error")
            return "Error: " + rest;
        if (word == "warning")
            return "Warning: " + rest;
        return "Info: " + rest;
    }
    return "Error: " + std::string(text);
}

std::string Absolute(const std::string& file, const std::string& workDir) {
    if (file.empty() || file.front() == '/' || workDir.empty())
        return file;
    return workDir + "/" + file;
}

} // namespace

std::string RewriteToolMessage(std::string_view line, const std::string& workDir) {
    // file:line[:col]: text (Yosys and GHDL)
    static const std::regex located(R"(^([^:\s][^:]*):(\d+)(?::\d+)?:\s*(.*)$)");
    std::match_results<std::string_view::const_iterator> match;
    if (std::regex_match(line.begin(), line.end(), match, located))
        return "\"" + Absolute(match[1].str(), workDir) + "\", line " + match[2].str() + ": " +
               Classified(match[3].str());
    static const std::regex yosysError(R"(^ERROR:\s*(.*)$)");
    if (std::regex_match(line.begin(), line.end(), match, yosysError))
        return "Error: " + match[1].str();
    // program:kind: text (GHDL about itself)
    static const std::regex program(R"(^\S+?:(error|warning|note):\s*(.*)$)");
    if (std::regex_match(line.begin(), line.end(), match, program)) {
        const std::string word = match[1].str();
        const std::string rest = match[2].str();
        // Only error and warning keep their kind; a note ends up as Info.
        return (word == "error" ? "Error: " : word == "warning" ? "Warning: " : "Info: ") + rest;
    }
    return std::string(line);
}

} // namespace zorovure::runner
