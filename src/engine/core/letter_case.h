#pragma once

// Texts in lower or upper case (ASCII letters; others stay as they are).

#include <cctype>
#include <string>

namespace zorovure {

inline std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

inline std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace zorovure
