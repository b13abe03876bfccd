/*
 * Builds text in memory: printf-style pieces are appended in place, while reals go through
 * to_chars, which ignores the locale.
 */
#include "slibconv/TextFormat.h"

#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace slibconv {

void AppendFormat(std::string& text, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list measure;
    // Measuring uses up an argument list, so it gets a copy and args stays fresh for the second
    // pass.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        const std::size_t start = text.size();
        // The extra char holds the terminating null: appending "ab" to "x" grows the text to 4,
        // then trims it to 3.
        text.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data() + start, static_cast<std::size_t>(length) + 1, format, args);
        text.resize(start + static_cast<std::size_t>(length));
    }
    va_end(args);
}

std::string FixedText(double value) {
    // Room for the 309 integer digits of the largest double, the point, six
    // decimals and the sign.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string FixedList(std::initializer_list<double> values) {
    std::string text;
    for (const double value : values) {
        // FixedText never returns an empty string, so empty text means the first value: {1, 2.5}
        // gives 1.000000,2.500000.
        if (!text.empty())
            text += ',';
        text += FixedText(value);
    }
    return text;
}

} // namespace slibconv
