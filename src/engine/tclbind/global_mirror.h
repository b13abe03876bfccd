#pragma once

// Every engine global is also a Tcl global of the same name: a write trace
// checks and converts what scripts assign, and engine-side changes are written
// back with Tcl_SetVar.

#include <tcl.h>

namespace zorovure {

void MirrorGlobals(Tcl_Interp* interp);

} // namespace zorovure
