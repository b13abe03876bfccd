// Commands on the design as a whole: list_design, present_design (pd),
// push_design, pop_design, clean_all, set_working_dir, load_library.

#include "engine/api/hier.h"
#include "engine/core/command_installer.h"
#include "engine/core/notify.h"
#include "engine/db/constraint_store.h"
#include "engine/db/database.h"
#include "engine/db/design_paths.h"
#include "engine/db/present_design.h"
#include "engine/db/rename_journal.h"
#include "engine/flow/design_listing.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/tcl_words.h"
#include "engine/tech/technology_library.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zorovure::flow {

namespace {

// The length is passed explicitly, and Tcl copies the bytes, so a temporary string may be handed
// in.
void SetResult(Tcl_Interp* interp, const std::string& text) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.c_str(), static_cast<int>(text.size())));
}

// Answers with a Tcl list of matches. The -hdl flag chooses the source units known from the reads;
// without it the design database is searched.
int ListDesignCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    CommandWords words;
    if (!ParseWords(interp, objc, objv, {}, {"-hdl"}, words))
        return TCL_ERROR;
    if (words.rest.size() > 1)
        return Fail(interp, "Error: list_design: one pattern at most");
    // A missing pattern is passed on as an empty string, which both listing functions accept as
    // "no restriction".
    const std::string pattern = words.rest.empty() ? "" : words.rest.front();
    std::vector<std::string> groups;
    std::string error;
    const bool ok = words.Has("-hdl") ? ListHdlUnits(interp, pattern, groups, error)
                                      : ListDesignObjects(pattern, groups, error);
    if (!ok)
        return Fail(interp, error);
    // Each match becomes one list element, so an answer with a space in it, such as "entity
    // work.top", still counts as a single item for the script.
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    for (const auto& group : groups)
        Tcl_ListObjAppendElement(interp, list,
                                 Tcl_NewStringObj(group.c_str(), static_cast<int>(group.size())));
    Tcl_SetObjResult(interp, list);
    return TCL_OK;
}

// The object present_design makes present for a named object: a view or a
// library itself, an instance's defining view, a cell's first view.
void* PresentableObject(void* object) {
    switch (db::LiveType(object)) {
    case db::kView:
    case db::kLibrary:
        return object;
    case db::kInst:
        return hier_inst_get_defining_view(object);
    case db::kCell:
        return hier_cell_get_first_view(object);
    // Null makes PresentDesign refuse the name before any notification goes out.
    default:
        return nullptr;
    }
}

// Wraps the switch of present design in a before and an after notification. Both carry the object
// that becomes present, with its type read once up front. The push flag only selects which
// database call sits between them.
void ChangePresent(void* object, bool push) {
    const int type = hier_object_type(object);
    Notify(VORTA_NOTIFY_BEFORE_CHANGE, object, type, 1);
    if (push)
        db::PushPresentDesign(object);
    else
        db::SetPresentDesign(object);
    Notify(VORTA_NOTIFY_AFTER_CHANGE, object, type, 1);
}

// Shared body of present_design, pd and push_design. With a name it resolves the object and makes
// it present; without one, present_design merely reports, while push_design is refused. Errors
// quote objv[0], so they show the command word the user typed.
int PresentDesign(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], bool push) {
    if (objc > 2)
        return Fail(interp, std::string("Error: ") + Tcl_GetString(objv[0]) + ": one design object at most");
    if (objc == 2) {
        const std::string name = Tcl_GetString(objv[1]);
        void* found = db::FindByDesignName(name);
        if (!found)
            return Fail(interp, "Error: No design object " + name);
        // The named object and the one made present can differ: naming an instance makes its
        // defining view present, and naming a cell makes its first view present.
        void* object = PresentableObject(found);
        if (!object)
            return Fail(interp, std::string("Error: ") + Tcl_GetString(objv[0]) + ": " + name +
                                    " is not a library, cell, view or instance");
        ChangePresent(object, push);
    } else if (push) {
        return Fail(interp, "Error: push_design: a design object is needed");
    }
    // Read back from the database rather than taken from the argument, so the answer names the
    // design that is present now, or is empty when there is none.
    void* present = db::PresentDesign();
    SetResult(interp, present ? db::DesignName(present) : "");
    return TCL_OK;
}

int PresentDesignCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return PresentDesign(interp, objc, objv, false);
}

int PushDesignCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return PresentDesign(interp, objc, objv, true);
}

// Returns to the design that was present before the last push and answers with its name.
int PopDesignCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const[]) {
    if (objc != 1)
        return Fail(interp, "Error: pop_design: takes no arguments");
    // Checked first: a refused pop must not announce a change it never makes.
    if (!db::HasPushedDesign())
        return Fail(interp, "Error: pop_design: no design was pushed");
    // Fetched before the pop, because the first notification is about the design being left and
    // the second about the one that has become present.
    void* before = db::PresentDesign();
    Notify(VORTA_NOTIFY_BEFORE_CHANGE, before, hier_object_type(before), 1);
    db::PopPresentDesign();
    void* present = db::PresentDesign();
    Notify(VORTA_NOTIFY_AFTER_CHANGE, present, hier_object_type(present), 1);
    SetResult(interp, present ? db::DesignName(present) : "");
    return TCL_OK;
}

// Forgets the whole design: every store that LoadDesignSnapshot refills is emptied here too. The
// scope check comes before the argument check, so its refusal is the one reported when both fail.
int CleanAllCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const[]) {
    const DesignCommandScope scope;
    if (scope.Check(interp) != TCL_OK)
        return TCL_ERROR;
    if (objc != 1)
        return Fail(interp, "Error: clean_all: takes no arguments");
    db::Database& database = db::Database::Get();
    // Taken before the clearing and used again for the refresh below, so this handle has to stay
    // usable across Database::Clear.
    void* libset = database.Libset();
    // All the stores are emptied inside one change notification. Leaving one out would let
    // renames, constraints or a present design refer to objects that are gone. The result of
    // TakeRenames is dropped, since the call is made only to empty the journal.
    NotifyDesignSetChange(libset, 2, [&] {
        database.Clear();
        FlowState::Get().Reset();
        db::ClearPresentDesign();
        db::TakeRenames();
        db::ConstraintStore::Get().Clear();
    });
    Notify(VORTA_NOTIFY_REFRESH, libset, 0, 0);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// Changes the directory of the whole process, so relative paths used afterwards by any command
// resolve against the new one.
int SetWorkingDirCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2)
        return Fail(interp, "Error: set_working_dir: one directory is needed");
    const std::string dir = Tcl_GetString(objv[1]);
    // An empty argument also ends here, since chdir rejects an empty path. On failure nobody is
    // notified and the old directory stays in force.
    if (chdir(dir.c_str()) != 0)
        return Fail(interp, "Error: Cannot change to directory " + dir + ": " + std::strerror(errno));
    notify_cwd_change_int(__FILE__, __LINE__);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// Loads a technology library by name and tells the GUI once that has succeeded. The error text of
// LoadTechnology is passed on unchanged.
int LoadLibraryCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const DesignCommandScope scope;
    if (scope.Check(interp) != TCL_OK)
        return TCL_ERROR;
    if (objc != 2)
        return Fail(interp, "Error: load_library: one library name is needed");
    const std::string name = Tcl_GetString(objv[1]);
    // Only an information message: the command still goes on to LoadTechnology and the GUI
    // notification for a library that is already there.
    if (hier_libset_find_library_by_name(db::Database::Get().Libset(), name.c_str()))
        util_printf("Info: Library %s is already loaded\n", name.c_str());
    std::string error;
    if (!tech::LoadTechnology(name, error))
        return Fail(interp, error);
    NotifyGui(interp, {"load_target_library", name});
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// Both present_design and pd are bound to the same function, so they differ only in the command
// word shown in error messages.
void InstallDesignCommands(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "list_design", ListDesignCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "present_design", PresentDesignCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "pd", PresentDesignCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "push_design", PushDesignCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "pop_design", PopDesignCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "clean_all", CleanAllCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "set_working_dir", SetWorkingDirCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "load_library", LoadLibraryCommand, nullptr, nullptr);
}

// InstallDesignCommands has internal linkage, so this registration is the only way the commands
// reach an interpreter.
ZOROVURE_COMMAND_INSTALLER(InstallDesignCommands);

} // namespace

} // namespace zorovure::flow
