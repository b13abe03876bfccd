#pragma once

struct Tcl_Interp;

// The one Tcl interpreter of the process, made with the engine's and the front
// end's commands on first use and never deleted: the engine keeps its pointer,
// so every main frame (tests make several) runs its commands in it. NULL when
// the set-up failed ("Product initialization failed: " on standard error).
Tcl_Interp* GetProcessInterpreter();
