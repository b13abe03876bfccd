#pragma once

// The engine's script library: every data/engine/*.tcl of the install root,
// sourced in name order at product set-up.

#include <tcl.h>

namespace zorovure {

// TCL_OK, or TCL_ERROR with every failing script and its reason in the
// interpreter result (the scripts after a failing one are still sourced).
int SourceScriptLibrary(Tcl_Interp* interp);

} // namespace zorovure
