// The Tcl command view_schematic: the front end shows the RTL or the mapped
// version of the present design, or of a named view, in a schematic window.

#include "engine/api/hier.h"
#include "engine/core/callback_slots.h"
#include "engine/core/command_installer.h"
#include "engine/db/database.h"
#include "engine/db/design_paths.h"
#include "engine/flow/tcl_words.h"
#include "engine/flow/view_path.h"

namespace zorovure::flow {

namespace {

constexpr const char* kUsage = "view_schematic [-rtl] -view [<design name>] [-symlib <file>] [-new]";

// The view whose version is shown: the named one, else the present design;
// NULL with the reason in `error`.
void* ChosenView(const CommandWords& words, std::string& error) {
    if (!words.rest.empty()) {
        const std::string& name = words.rest.front();
        void* object = db::FindByDesignName(name);
        if (!object)
            error = "Error: No design object " + name;
        else if (db::LiveType(object) != db::kView)
            error = "Error: view_schematic: " + name + " is not a view";
        return error.empty() ? object : nullptr;
    }
    return PresentView("view_schematic", error);
}

int ViewSchematicCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    CommandWords words;
    if (!ParseWords(interp, objc, objv, {"-symlib"}, {"-rtl", "-view", "-new"}, words))
        return TCL_ERROR;
    if (!words.Has("-view") || words.rest.size() > 1)
        return Fail(interp, std::string("Error: view_schematic: usage: ") + kUsage);
    const vorta_show_schematic_func show = Callbacks().show_schematic;
    if (!show)
        return Fail(interp, NoHandlerError("view_schematic"));
    std::string error;
    void* view = ChosenView(words, error);
    if (!view)
        return Fail(interp, error);
    const bool rtl = words.Has("-rtl");
    void* version = db::VersionOfView(view, rtl);
    if (!version)
        return Fail(interp, "Error: view_schematic: " + db::DesignName(view) +
                                (rtl ? " has no RTL version" : " has no mapped version: optimize it first"));
    const std::string name = db::DesignName(version);
    show(version, hier_object_type(version), 0, words.Get("-symlib").c_str(), nullptr,
         words.Has("-new") ? 1 : 0);
    Tcl_SetObjResult(interp, Tcl_NewStringObj(name.c_str(), static_cast<int>(name.size())));
    return TCL_OK;
}

void InstallSchematicCommands(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "view_schematic", ViewSchematicCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallSchematicCommands);

} // namespace

} // namespace zorovure::flow
