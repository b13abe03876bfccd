/*
 * Reads one Tcl global as UTF-8, passing over a procedure's local of the same name.
 */
#include "app/gui_util/TclGlobals.h"

#include <tcl.h>

QString GetTclGlobal(Tcl_Interp* interp, const QString& name) {
    if (!interp)
        return QString();
    const char* value = Tcl_GetVar(interp, name.toUtf8().constData(), TCL_GLOBAL_ONLY);
    return value ? QString::fromUtf8(value) : QString();
}
