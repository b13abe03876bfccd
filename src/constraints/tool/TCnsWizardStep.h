#pragma once

#include "flow/wizard/TWizardConstraints.h"

// The synthesis wizard's global-constraints step: the Global page on the
// wizard's copy of the options, its clock run before the wizard's flow.
class TCnsWizardStep : public TWizardConstraints {
public:
    TFlowPage* CreateGlobalPage(TOptions& options) override;
    void ApplyAndRun(TFlowPage& page) override;
};
