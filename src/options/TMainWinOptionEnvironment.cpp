/*
 * Connects the options to the running program: the interpreter and the flow tabs come from the
 * main window, if there is one, and commands go to the global executor functions.
 */
#include "options/TMainWinOptionEnvironment.h"

#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"

Tcl_Interp* TMainWinOptionEnvironment::GetInterp() {
    THVRMainWin* mainWin = GetMainWin();
    return mainWin ? mainWin->GetInterp() : nullptr;
}

bool TMainWinOptionEnvironment::ExecuteCommand(const QString& command, bool quiet) {
    // The leading :: is required; without it the call would find this method again and recurse
    // without end.
    return ::ExecuteCommand(command, quiet);
}

bool TMainWinOptionEnvironment::ExecuteCommands(const QStringList& commands, bool quiet) {
    return ::ExecuteCommands(commands, quiet);
}

void TMainWinOptionEnvironment::RebuildFlowTabs() {
    if (THVRMainWin* frame = GetMainWin())
        frame->RebuildFlowTabs();
}
