#pragma once

// C++ access to the engine's global variables (the table behind
// get_global_* and the Tcl mirrors). Setting writes the Tcl mirror too.

#include <optional>
#include <string>
#include <string_view>

namespace zorovure {

// Value text; nullopt when the name is unknown or the variable is unset.
std::optional<std::string> GlobalText(std::string_view name);
// Converts and validates by the variable's type; false when the name is
// unknown or the text does not fit the type (nothing changes then).
// "" or "not set" unsets the variable.
bool SetGlobalText(std::string_view name, std::string_view text);
// TRUE texts of a boolean, or a non-zero number; false when unknown/unset.
bool GlobalBoolean(std::string_view name);
std::optional<long> GlobalInteger(std::string_view name);
std::optional<double> GlobalReal(std::string_view name);
bool IsGlobal(std::string_view name);
bool GlobalModified(std::string_view name);

} // namespace zorovure
