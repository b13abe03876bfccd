#include "options/TMainWinOptionEnvironment.h"

// Until the main frame and the command executor exist nothing runs.
Tcl_Interp* TMainWinOptionEnvironment::GetInterp() { return nullptr; }

bool TMainWinOptionEnvironment::ExecuteCommand(const QString&, bool) { return false; }

bool TMainWinOptionEnvironment::ExecuteCommands(const QStringList& commands, bool) { return commands.isEmpty(); }

void TMainWinOptionEnvironment::RebuildFlowTabs() {}
