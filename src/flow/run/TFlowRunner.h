#pragma once

#include "app/gui_util/WindowMessages.h"

#include <QStringList>

class TFlowRunHost;
class TOptions;

// The flow's operations without a window: Read (FPGA, ASIC, netlist with
// timing) and Run Flow with the quick flow's integrated place and route and
// timing-closure pass. It decides on the options which commands go to the
// engine and in which order, and asks its host for the pages' parts.
class TFlowRunner {
public:
    TFlowRunner(TFlowRunHost& host, TOptions* options);

    bool Read(bool skipApply, bool runFollows);
    bool RunFlow(bool skipApply, LPARAM param);
    // A netlist with timing: the library as source and target, the timing
    // outputs, the reads and the effort of the timing-closure pass.
    bool BuildSkedraReadCommands(QStringList& out) const;

private:
    bool StartRead(bool runFollows);
    bool FpgaRead(bool runFollows);
    bool AsicRead();
    bool SkedraRead(bool runFollows);
    bool AsicRun();
    bool RunPnrPage();
    bool RunQuickFlowSteps(bool skipApply, LPARAM param, bool secondPass, bool& reported);
    bool RunSecondPass(bool skipApply, LPARAM param);

    TFlowRunHost& m_host;
    TOptions* m_options;
};
