#pragma once

// The install root the engine reads data/ and lib/ from: the QUASMIR
// environment variable when set and not empty, else the build's default.
// Backslashes become "/"; no trailing "/".

#include <string>

namespace zorovure {

std::string InstallRoot();

} // namespace zorovure
