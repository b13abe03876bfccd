#pragma once

// report_delay_format_style is handed to printf by the front end with one
// double, so only a single floating-point conversion is let through.

#include <string_view>

namespace zorovure {

bool IsDelayFormat(std::string_view text);

} // namespace zorovure
