#pragma once

// The engine log: the file named by the global `log` (none while unset).

#include <string_view>

namespace zorovure {

void WriteLog(std::string_view text);
void CloseLog();

} // namespace zorovure
