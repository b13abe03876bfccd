/*
 * Walks the text once with a single index: each turn of the loop uses up one comment, string, word
 * or other character, so nothing inside a comment or string can be taken for a word.
 * ScanVerilogFile only loads the file for ScanVerilog, and a file that cannot be opened gives an
 * empty scan.
 */
#include "engine/flow/verilog_scan.h"

#include "engine/core/letter_case.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace zorovure::flow {

namespace {

bool IdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
// A '$' may continue a word but not begin one, so "$display" is recorded as "display".
bool IdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

} // namespace

VerilogScan ScanVerilog(const std::string& text) {
    VerilogScan scan;
    bool moduleNext = false;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            // A comment on a last line without a newline gives npos here, which is past any size
            // and ends the loop.
            i = text.find('\n', i);
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            continue;
        }
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            ++i;
            continue;
        }
        if (!IdentifierStart(c) && c != '\\') {
            ++i;
            continue;
        }
        // An escaped name starts after its backslash and runs to the next white space: "\a+b "
        // gives "a+b".
        const size_t start = c == '\\' ? i + 1 : i;
        size_t end = start;
        if (c == '\\')
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
                ++end;
        else
            while (end < text.size() && IdentifierChar(text[end]))
                ++end;
        std::string word = text.substr(start, end - start);
        i = end;
        if (moduleNext)
            scan.modules.push_back(word);
        // An escaped "\module" is an ordinary name, so it does not announce a module.
        moduleNext = c != '\\' && (word == "module" || word == "macromodule");
        scan.identifiers.insert(Lower(std::move(word)));
    }
    return scan;
}

VerilogScan ScanVerilogFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return ScanVerilog(text.str());
}

} // namespace zorovure::flow
