#include "engine/core/command_installer.h"

#include "engine/core/exception_guard.h"

#include <map>
#include <string>
#include <vector>

namespace zorovure {

namespace {

// Filled by static initialisers of the library's files, so built on first use.
std::vector<CommandInstaller>& Installers() {
    static auto* installers = new std::vector<CommandInstaller>;
    return *installers;
}

// The procedure of every command of the interpreter, by name.
std::map<std::string, Tcl_ObjCmdProc*> CommandProcedures(Tcl_Interp* interp) {
    std::map<std::string, Tcl_ObjCmdProc*> procedures;
    Tcl_Obj* saved = Tcl_GetObjResult(interp);
    Tcl_IncrRefCount(saved);
    if (Tcl_EvalEx(interp, "info commands", -1, TCL_EVAL_GLOBAL) == TCL_OK) {
        int count = 0;
        Tcl_Obj** names = nullptr;
        Tcl_ListObjGetElements(nullptr, Tcl_GetObjResult(interp), &count, &names);
        for (int i = 0; i < count; ++i) {
            Tcl_CmdInfo info;
            if (Tcl_GetCommandInfo(interp, Tcl_GetString(names[i]), &info))
                procedures[Tcl_GetString(names[i])] = info.objProc;
        }
    }
    Tcl_SetObjResult(interp, saved);
    Tcl_DecrRefCount(saved);
    return procedures;
}

// The command as its installer made it; owned by the command (freed when
// the command is deleted).
struct GuardedCommand {
    Tcl_ObjCmdProc* proc;
    ClientData data;
    Tcl_CmdDeleteProc* deleteProc;
    ClientData deleteData;
};

int RunGuarded(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const auto* command = static_cast<const GuardedCommand*>(data);
    try {
        return command->proc(command->data, interp, objc, objv);
    } catch (...) {
        const std::string text = EscapedExceptionText(objc > 0 ? Tcl_GetString(objv[0]) : "command");
        Tcl_SetObjResult(interp, Tcl_NewStringObj(text.c_str(), static_cast<int>(text.size())));
        return TCL_ERROR;
    }
}

void DeleteGuarded(ClientData data) {
    auto* command = static_cast<GuardedCommand*>(data);
    if (command->deleteProc)
        command->deleteProc(command->deleteData);
    delete command;
}

void Guard(Tcl_Interp* interp, const std::string& name) {
    Tcl_CmdInfo info;
    if (!Tcl_GetCommandInfo(interp, name.c_str(), &info) || !info.objProc || info.objProc == RunGuarded)
        return;
    // Owned by the command from here on (DeleteGuarded).
    auto* command = new GuardedCommand{info.objProc, info.objClientData, info.deleteProc, info.deleteData};
    info.objProc = RunGuarded;
    info.objClientData = command;
    info.deleteProc = DeleteGuarded;
    info.deleteData = command;
    Tcl_SetCommandInfo(interp, name.c_str(), &info);
}

} // namespace

void RegisterCommandInstaller(CommandInstaller installer) {
    if (installer)
        Installers().push_back(installer);
}

// Every command an installer creates or replaces is guarded: an exception
// that escapes it becomes TCL_ERROR with "Error: <command>: <reason>".
void RunCommandInstallers(Tcl_Interp* interp) {
    const auto before = CommandProcedures(interp);
    for (CommandInstaller installer : Installers())
        installer(interp);
    for (const auto& [name, proc] : CommandProcedures(interp)) {
        auto old = before.find(name);
        if (old == before.end() || old->second != proc)
            Guard(interp, name);
    }
}

} // namespace zorovure
