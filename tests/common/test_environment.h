#pragma once

#include <string>

namespace halvaro_test {

// A folder of its own for this test program, removed at exit. The settings home
// (XDG_CONFIG_HOME) and HOME point below it, so no test touches the user's files.
const std::string& ScratchRoot();

// A fresh, empty folder below the scratch root.
std::string MakeScratchDir(const std::string& prefix);

} // namespace halvaro_test
