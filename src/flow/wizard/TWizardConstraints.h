#pragma once

#include "app/gui_util/TInstalledService.h"

class TFlowPage;
class TOptions;

// The synthesis wizard's global-constraints step. The constraint editor,
// which lives above the flow, installs it once its API exists; without it the
// wizard goes from Input Files straight to Output File.
class TWizardConstraints : public TInstalledService<TWizardConstraints> {
public:
    virtual ~TWizardConstraints() = default;

    // The step's page on the wizard's copy of the options, bound to the
    // design the run is for; the wizard takes it. NULL: no step this time.
    virtual TFlowPage* CreateGlobalPage(TOptions& options) = 0;
    // Finish: the page's constraints reach the engine before the wizard's
    // Run Flow does.
    virtual void ApplyAndRun(TFlowPage& page) = 0;
};
