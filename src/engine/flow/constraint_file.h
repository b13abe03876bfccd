#pragma once

// Constraint files come with projects from anywhere, so they are not run as
// scripts: a safe interpreter evaluates them, one that knows Tcl's harmless
// commands and, beside them, only the constraint commands and the global
// delay variables, which it hands to the engine's interpreter.

#include <string>
#include <tcl.h>

namespace zorovure::flow {

// Evaluates the file; on failure the result is "Error: <file> line <n>:
// <reason>" and what ran before the failing line stays applied. `encoding`
// may be null (the system's).
int SourceConstraintFile(Tcl_Interp* interp, const std::string& file, const char* encoding);

// Evaluates constraint text as a file of that name would be.
int EvalConstraintText(Tcl_Interp* interp, const std::string& name, const std::string& text);

} // namespace zorovure::flow
