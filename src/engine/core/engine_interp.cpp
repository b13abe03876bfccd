/*
 * Remembers one interpreter and has Tcl call ForgetInterp when it is deleted, so Interp answers
 * null afterwards instead of a dangling pointer.
 */
#include "engine/core/engine_interp.h"

namespace zorovure {

namespace {

Tcl_Interp* current_interp = nullptr;

void ForgetInterp(ClientData, Tcl_Interp* interp) {
    // An interpreter that was already replaced must not clear its successor.
    if (current_interp == interp)
        current_interp = nullptr;
}

} // namespace

Tcl_Interp* Interp() {
    return current_interp;
}

void SetInterp(Tcl_Interp* interp) {
    if (current_interp == interp)
        return;
    current_interp = interp;
    if (interp)
        Tcl_CallWhenDeleted(interp, ForgetInterp, nullptr);
}

} // namespace zorovure
