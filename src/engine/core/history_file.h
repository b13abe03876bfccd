#pragma once

// The command history "quasmir.his" in the working directory: one append per
// evaluated command.

#include <string_view>

namespace zorovure {

void RecordHistory(std::string_view command);
// The next record opens the file anew (the working directory changed).
void CloseHistory();

} // namespace zorovure
