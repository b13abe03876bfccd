#pragma once

// printf-style formatting into a string of any length.

#include <cstdarg>
#include <string>

namespace zorovure {

std::string FormatText(const char* format, va_list args);

} // namespace zorovure
