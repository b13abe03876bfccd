#pragma once

// What synthesis and place and route take from the constraint store: the
// modules, cells and wires to keep, the top's optimisation goal, the pins
// of the top's ports.

#include "engine/flow/design_step.h"

#include <string>
#include <vector>

namespace zorovure::flow {

// setattr commands for the views (RTL user views): NOOPT views keep their
// hierarchy, DONT_TOUCH views that and their cells and wires, PRESERVE_SIGNAL
// nets their wires.
Commands ConstraintKeeps(const std::vector<void*>& views);

// The top view's module attribute (_OPT_AREA_DELAY, _EFFORT); empty when
// it has none.
std::string ModuleConstraint(void* view, const char* attribute);

// The top view's PIN_NUMBERs as a pin file ("set_io port pin"); false with
// nothing written when no port has one, or with "Error: ..." when the file
// cannot be written.
bool WritePinFile(void* view, const std::string& path, std::string& error);

// Says once which stored constraints synthesis does not use.
void NoteConstraintsWithoutEffect();

} // namespace zorovure::flow
