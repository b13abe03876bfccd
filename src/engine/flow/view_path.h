#pragma once

// Views named by the flow pages' dotted paths (".work.top.rtl", whatever the
// design-name separator), the present design as a view and the modules below
// a view.

#include <string>
#include <vector>

namespace zorovure::flow {

// The view a path names (a design name or a dotted path), NULL when none.
void* ViewOfPath(const std::string& path);
// The present design, which the command needs to be a view; NULL with the
// reason in `error`.
void* PresentView(const std::string& command, std::string& error);

// The view and every user view instantiated below it, the view first.
std::vector<void*> ViewsBelow(void* view);
// The module a view stands for, as the tools name it.
std::string ModuleName(void* view);

} // namespace zorovure::flow
