#pragma once

#include "app/gui_util/TInstalledService.h"

#include <QString>
#include <QStringList>

struct Tcl_Interp;

// Where options find the Tcl interpreter that mirrors the engine's variables
// and the command runner that sends their "set" commands. The program uses the
// main frame's interpreter and the command executor; a test installs its own.
class TOptionEnvironment : public TInstalledService<TOptionEnvironment> {
public:
    virtual ~TOptionEnvironment() = default;

    // NULL while no interpreter exists.
    virtual Tcl_Interp* GetInterp() = 0;
    virtual bool ExecuteCommand(const QString& command, bool quiet) = 0;
    virtual bool ExecuteCommands(const QStringList& commands, bool quiet) = 0;
    // One line for the transcript.
    virtual void PrintLine(const QString& line);
    // The main window rebuilds its flow tabs after a change of technology.
    virtual void RebuildFlowTabs() {}

    // The environment in use: the one last installed, else the main frame's.
    // Install (not owned; nullptr restores the main frame's) answers the one
    // it replaces.
    static TOptionEnvironment& Current();
};
