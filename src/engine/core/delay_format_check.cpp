/*
 * Accepts a printf format only if it holds exactly one floating-point conversion. IsDelayFormat
 * scans the text, skips %% pairs and hands every other % to Conversion, which moves the shared
 * position on to the conversion letter. So "%.2f ns" passes, while "%d", "%*f" and "%f %f" fail.
 */
#include "engine/core/delay_format_check.h"

#include <cctype>
#include <cstring>

namespace zorovure {

namespace {

bool Digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Skips "%[flags][width][.precision]" and checks the conversion letter.
bool Conversion(std::string_view text, size_t& at) {
    ++at;
    while (at < text.size() && std::strchr("-+ #0", text[at]))
        ++at;
    for (int digits = 0; at < text.size() && Digit(text[at]) && digits < 3; ++digits)
        ++at;
    if (at < text.size() && text[at] == '.') {
        ++at;
        for (int digits = 0; at < text.size() && Digit(text[at]) && digits < 3; ++digits)
            ++at;
    }
    // strchr also matches the terminating zero of its set, hence the last test. The position stays
    // on the letter, and the caller's loop steps past it.
    return at < text.size() && std::strchr("fFeEgG", text[at]) && text[at] != '\0';
}

} // namespace

bool IsDelayFormat(std::string_view text) {
    int conversions = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\0')
            return false;
        if (text[at] != '%')
            continue;
        if (at + 1 < text.size() && text[at + 1] == '%') {
            ++at;
            continue;
        }
        if (!Conversion(text, at) || ++conversions > 1)
            return false;
    }
    return conversions == 1;
}

} // namespace zorovure
