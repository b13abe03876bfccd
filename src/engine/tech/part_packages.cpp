/*
 * Looks up a part's packages in the library's catalogue file and judges whether a part and a
 * package go together. PackagesOfPart takes the raw entry from CatalogueEntry and splits it at
 * commas. CheckPartPackage refuses only what the catalogue contradicts: an unreadable file, a
 * missing section or an empty entry lets the pair pass.
 */
#include "engine/tech/part_packages.h"

#include "engine/core/file_text.h"
#include "engine/core/install_root.h"
#include "engine/core/letter_case.h"

#include <sstream>

namespace zorovure::tech {

namespace {

// The value of the key in the section, by the catalogue's INI rules: ";"
// starts a comment, keys and values are not trimmed; the key matches
// without regard to case here, since parts reach the engine as typed.
std::optional<std::string> CatalogueEntry(const std::string& path, const std::string& section,
                                          const std::string& key) {
    std::string text;
    if (!ReadFileText(path, text))
        return std::nullopt;
    std::istringstream lines(text);
    std::string line, current;
    std::optional<std::string> value;
    while (std::getline(lines, line)) {
        line = line.substr(0, line.find(';'));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // For "[PART_PACKAGES]" the bracket is found at 14, so the 13 characters from 1 are
            // taken.
            current = line.substr(1, line.find(']') - 1);
            continue;
        }
        const size_t equals = line.find('=');
        // The loop goes on after a match, so the last of several entries for a key wins. The
        // section name, unlike the key, must match in case.
        if (current == section && equals != std::string::npos && Lower(line.substr(0, equals)) == Lower(key))
            value = line.substr(equals + 1);
    }
    return value;
}

std::string PackageListText(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : ", ") + word;
    return out;
}

} // namespace

std::optional<std::vector<std::string>> PackagesOfPart(const std::string& library, const std::string& part) {
    // A slash would lead the path out of the lib folder, so such a library name has no answer.
    if (library.empty() || library.find('/') != std::string::npos || part.empty())
        return std::nullopt;
    const auto entry = CatalogueEntry(InstallRoot() + "/lib/" + library + ".ini", "PART_PACKAGES", part);
    if (!entry || entry->empty())
        return std::nullopt;
    std::vector<std::string> packages;
    std::istringstream list(*entry);
    for (std::string package; std::getline(list, package, ',');)
        if (!package.empty())
            packages.push_back(package);
    return packages;
}

bool CheckPartPackage(const std::string& command, const std::string& library, const std::string& part,
                      const std::string& package, std::string& error) {
    // rfind from position 0 tests only the start of the text. One dash is dropped, so "-X" is
    // looked up as "X".
    const std::string wanted = package.substr(package.rfind('-', 0) == 0 ? 1 : 0);
    if (wanted.empty() || Lower(wanted) == "none" || Lower(part) == "none")
        return true;
    const auto packages = PackagesOfPart(library, part);
    if (!packages)
        return true;
    for (const std::string& known : *packages)
        if (Lower(known) == Lower(wanted))
            return true;
    error = "Error: " + command + ": " + part + " does not come in package " + wanted +
            "; its packages: " + PackageListText(*packages);
    return false;
}

} // namespace zorovure::tech
