#pragma once

// Names of design objects as console commands use them: the separator (first
// character of list_design_object_separator, "." by default), the library,
// cell and view, then the object: ".work.top.rtl.u1"; a pin adds its port.

#include <string>
#include <string_view>
#include <vector>

namespace zorovure::db {

char DesignSeparator();

// The names from the library down to the object; empty for dead handles.
std::vector<std::string> NameChain(void* object);
std::string DesignName(void* object);

// The object a design name (or a "/sx0/..." path) stands for; NULL when none.
// Four parts: instance, else net, else port; five: pin.
void* FindByDesignName(std::string_view name);

} // namespace zorovure::db
