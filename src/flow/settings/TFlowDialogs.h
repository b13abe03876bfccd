#pragma once

#include "app/mainwin/TFrameDialogs.h"

// The synthesis wizard and the Options sheet as the main frame runs them.
class TFlowDialogs : public TFrameDialogs {
public:
    // Every frame from now on offers the two dialogs.
    static void Install();

    void RunSynthesisWizard(THVRMainWin& frame) override;
    void RunSettings(THVRMainWin& frame, TDocument* activeDocument) override;
};
