#pragma once

// The engine's version texts: the short one is part of the user's settings
// key, so it follows only the product version.

#include <string>

namespace zorovure {

const std::string& ShortVersion();
const std::string& LongVersion();

} // namespace zorovure
