#pragma once

// Attributes of design objects, for the engine's own commands (constraint
// attributes, marks).

#include <string>

namespace zorovure::db {

// Sets (adds or replaces) the attribute on a live object; false when the
// object is gone or cannot carry attributes.
bool SetAttribute(void* object, const std::string& name, const std::string& value);
bool RemoveAttribute(void* object, const std::string& name);

} // namespace zorovure::db
