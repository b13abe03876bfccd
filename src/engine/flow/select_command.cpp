// gui_select ?-add? name ?name ...?: the front end selects the named design
// objects in its tools (the design browser opens when none is open), as the
// cross-probe link asks for an object an outside tool picked.

#include "engine/api/hier.h"
#include "engine/core/callback_slots.h"
#include "engine/core/command_installer.h"
#include "engine/db/database.h"
#include "engine/db/design_paths.h"
#include "engine/flow/tcl_words.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace zorovure::flow {

namespace {

int SelectCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const bool add = objc > 1 && std::strcmp(Tcl_GetString(objv[1]), "-add") == 0;
    const int first = add ? 2 : 1;
    if (first >= objc)
        return Fail(interp, "wrong # args: should be \"gui_select ?-add? name ?name ...?\"");
    vorta_select_func select = Callbacks().select;
    if (!select)
        return Fail(interp, "Error: gui_select is not available: the front end registered no handler");
    st_table* objects = st_init_table(st_ptrcmp, st_ptrhash);
    for (int i = first; i < objc; ++i) {
        const char* name = Tcl_GetString(objv[i]);
        void* object = db::FindByDesignName(name);
        if (object == nullptr) {
            st_free_table(objects);
            return Fail(interp, std::string("Error: gui_select: no design object ") + name);
        }
        const std::intptr_t type = db::LiveType(object);
        st_insert(objects, static_cast<char*>(object), reinterpret_cast<char*>(type));
    }
    select(objects, add ? 1 : 0, 1, 0, 0, 0);
    st_free_table(objects);
    return TCL_OK;
}

void InstallSelectCommand(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "gui_select", SelectCommand, nullptr, nullptr);
}

} // namespace

ZOROVURE_COMMAND_INSTALLER(InstallSelectCommand);

} // namespace zorovure::flow
