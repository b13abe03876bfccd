// The Tcl command check_device <library>: refuses the part and package pair
// of the variables part and package when the library's part does not come in
// that package, so a run stops before any tool starts.

#include "engine/core/command_installer.h"
#include "engine/core/globals.h"
#include "engine/flow/tcl_words.h"
#include "engine/tech/part_packages.h"

namespace zorovure::flow {

namespace {

int CheckDeviceCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2)
        return Fail(interp, "Error: usage: check_device <library>");
    std::string error;
    if (!tech::CheckPartPackage("check_device", Tcl_GetString(objv[1]), GlobalText("part").value_or(""),
                                GlobalText("package").value_or(""), error))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

void InstallDeviceCheckCommand(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "check_device", CheckDeviceCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallDeviceCheckCommand);

} // namespace

} // namespace zorovure::flow
