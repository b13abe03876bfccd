// Tcl commands that need no design database and hand their words to the
// front end's callbacks: interrupt, GUI commands, flow pages, schematic widget,
// selection clearing and file editing.

#include "engine/api/zorovure.h"
#include "engine/core/callback_slots.h"
#include "engine/core/command_installer.h"
#include "engine/core/update_pump.h"

#include <cstring>
#include <string>
#include <vector>

namespace zorovure {

namespace {

// Leaves the message as the interpreter result and returns TCL_ERROR, so a command can report and
// leave in one statement.
int Fail(Tcl_Interp* interp, const std::string& message) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(message.c_str(), -1));
    return TCL_ERROR;
}

int NotRegistered(Tcl_Interp* interp, const char* command) {
    return Fail(interp, NoHandlerError(command));
}

// argv for the callbacks: word 0 is the command name; the texts stay owned
// by the Tcl objects for the length of the call.
std::vector<char*> Words(int objc, Tcl_Obj* const objv[]) {
    std::vector<char*> words;
    for (int i = 0; i < objc; ++i)
        words.push_back(Tcl_GetString(objv[i]));
    // The closing null follows the argv convention and is not part of the objc passed along with
    // the words.
    words.push_back(nullptr);
    return words;
}

// Takes any words after the command name and ignores them.
int InterruptCmd(ClientData, Tcl_Interp*, int, Tcl_Obj* const[]) {
    RequestInterrupt();
    return TCL_OK;
}

int GuiEvalCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    vorta_interpreter_proc proc = Callbacks().interpreter;
    if (!proc)
        return NotRegistered(interp, "gui_eval");
    std::vector<char*> words = Words(objc, objv);
    // The handler's return value becomes the completion code of gui_eval unchanged, so the handler
    // must return a Tcl code and set the interpreter result itself.
    return proc(nullptr, interp, objc, const_cast<const char**>(words.data()));
}

// run_flow_page <page> ?-read? ?-run? ?-activate?
int RunFlowPageCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc < 2)
        return Fail(interp, "wrong # args: should be \"run_flow_page page ?-read? ?-run? ?-activate?\"");
    // The slots follow the order of the switches table, since the index found there picks the
    // slot. For run_flow_page p -run the handler is called with "p", 0, 1, 0.
    int flags[3] = {0, 0, 0};
    static const char* const switches[] = {"-read", "-run", "-activate", nullptr};
    for (int i = 2; i < objc; ++i) {
        int which;
        // With flags 0 Tcl also accepts unique abbreviations: -a stands for -activate, while -r is
        // refused because it fits both -read and -run. Tcl leaves the reason in the interpreter
        // result.
        if (Tcl_GetIndexFromObj(interp, objv[i], switches, "switch", 0, &which) != TCL_OK)
            return TCL_ERROR;
        flags[which] = 1;
    }
    // The handler is looked up after the words are checked, so a wrong call is reported as such
    // even when no handler is registered.
    vorta_exec_page_func run = Callbacks().exec_page;
    if (!run)
        return NotRegistered(interp, "run_flow_page");
    if (run(Tcl_GetString(objv[1]), flags[0], flags[1], flags[2]) != 0)
        return Fail(interp, std::string("Error: flow page \"") + Tcl_GetString(objv[1]) + "\" failed");
    return TCL_OK;
}

// Calls an argv-style handler and makes its integer the command's result. That integer is not a
// completion code: the command succeeds whatever the handler returns, and the script has to look
// at the number.
template <typename Func>
int PassWords(Tcl_Interp* interp, Func func, const char* name, int objc, Tcl_Obj* const objv[]) {
    if (!func)
        return NotRegistered(interp, name);
    std::vector<char*> words = Words(objc, objv);
    Tcl_SetObjResult(interp, Tcl_NewIntObj(func(objc, words.data())));
    return TCL_OK;
}

int SchematicCommandCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return PassWords(interp, Callbacks().schematic_command, "schematic_command", objc, objv);
}

int SchematicMaxZoomCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc > 2)
        return Fail(interp, "wrong # args: should be \"schematic_max_zoom ?zoom?\"");
    return PassWords(interp, Callbacks().max_zoom, "schematic_max_zoom", objc, objv);
}

int ClearSelectionCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const[]) {
    if (objc != 1)
        return Fail(interp, "wrong # args: should be \"gui_clear_selection\"");
    vorta_clear_selection_func clear = Callbacks().clear_selection;
    if (!clear)
        return NotRegistered(interp, "gui_clear_selection");
    clear();
    return TCL_OK;
}

// gui_edit_files ?-line n? file ?file ...?
int EditFilesCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    int first = 1;
    int line = -1;
    if (objc > 2 && std::strcmp(Tcl_GetString(objv[1]), "-line") == 0) {
        if (Tcl_GetIntFromObj(interp, objv[2], &line) != TCL_OK)
            return TCL_ERROR;
        first = 3;
    }
    if (first >= objc)
        return Fail(interp, "wrong # args: should be \"gui_edit_files ?-line n? file ?file ...?\"");
    vorta_edit_files_func edit = Callbacks().edit_files;
    if (!edit)
        return NotRegistered(interp, "gui_edit_files");
    // The array holds borrowed pointers into the Tcl objects of this call, so a handler that needs
    // the names later has to copy them.
    array_t* names = array_do_alloc(ARRAY_PTR_ELEMENT_SIZE, objc - first);
    for (int i = first; i < objc; ++i)
        array_insert_last_ptr(names, Tcl_GetString(objv[i]));
    int opened = edit(names, line);
    array_free(names);
    Tcl_SetObjResult(interp, Tcl_NewIntObj(opened));
    return TCL_OK;
}

// The commands carry no client data. They ask Callbacks() at every call, so a handler registered
// after this point is still found.
void InstallGuiCommands(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "_gui_interrupt_opt", InterruptCmd, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "gui_eval", GuiEvalCmd, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "run_flow_page", RunFlowPageCmd, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "schematic_command", SchematicCommandCmd, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "schematic_max_zoom", SchematicMaxZoomCmd, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "gui_clear_selection", ClearSelectionCmd, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "gui_edit_files", EditFilesCmd, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallGuiCommands);

} // namespace

} // namespace zorovure
