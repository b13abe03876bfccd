#pragma once

// The front end's one interpreter, kept by Tcl_AppInit.

#include <tcl.h>

namespace zorovure {

// NULL before Tcl_AppInit.
Tcl_Interp* Interp();
void SetInterp(Tcl_Interp* interp);

} // namespace zorovure
