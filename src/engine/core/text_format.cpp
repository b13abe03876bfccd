/*
 * Formats in two vsnprintf passes, the first to measure and the second to write.
 */
#include "engine/core/text_format.h"

#include <cstdio>

namespace zorovure {

std::string FormatText(const char* format, va_list args) {
    if (!format)
        return {};
    va_list measure;
    // Measuring uses up its list, so it works on a copy.
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return {};
    std::string text(size_t(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

} // namespace zorovure
