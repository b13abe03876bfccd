/*
 * Builds the Tcl interpreter on the first call and hands the same pointer to later callers; a
 * failed set-up is kept as null and not tried again.
 */
#include "app/mainwin/ProcessInterpreter.h"

#include "app/gui_util/TclChannels.h"
#include "engine/api/zorovure.h"

#include <QByteArray>
#include <QCoreApplication>
#include <tcl.h>

namespace {

Tcl_Interp* CreateInterpreter() {
    QByteArray program = QCoreApplication::applicationFilePath().toUtf8();
    // Tcl needs the program's path before an interpreter exists, to find its library files.
    Tcl_FindExecutable(program.constData());
    Tcl_Interp* interp = Tcl_CreateInterp();
    int status = Tcl_AppInit(interp);
    if (status == 0)
        status = InitGuiTcl(interp);
    if (status != 0) {
        util_fprintf(stderr, "Product initialization failed: %s\n", Tcl_GetStringResult(interp));
        return nullptr;
    }
    return interp;
}

} // namespace

Tcl_Interp* GetProcessInterpreter() {
    static Tcl_Interp* const interp = CreateInterpreter();
    return interp;
}
