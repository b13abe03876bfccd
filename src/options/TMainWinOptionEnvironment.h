#pragma once

#include "options/TOptionEnvironment.h"

// The program's environment: the main frame's interpreter and the command executor.
class TMainWinOptionEnvironment : public TOptionEnvironment {
public:
    Tcl_Interp* GetInterp() override;
    bool ExecuteCommand(const QString& command, bool quiet) override;
    bool ExecuteCommands(const QStringList& commands, bool quiet) override;
    // The frame's flow bar shows the Physical tab of the new technology.
    void RebuildFlowTabs() override;
};
