#pragma once

#include <QString>

struct Tcl_Interp;

// The text of the Tcl global variable, or a null text when it is unset or
// there is no interpreter.
QString GetTclGlobal(Tcl_Interp* interp, const QString& name);
