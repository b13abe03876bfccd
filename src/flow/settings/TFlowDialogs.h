#pragma once

#include "app/mainwin/TFrameDialogs.h"

#include <functional>

class QDialog;

// The synthesis wizard and the Options sheet as the main frame runs them.
class TFlowDialogs : public TFrameDialogs {
public:
    // Runs a dialog to its end and answers its result.
    using ModalRunner = std::function<int(QDialog& dialog)>;

    // Every frame from now on offers the two dialogs.
    static void Install();
    // Replaces the modal loop of the two dialogs (a null one restores it), so
    // a test can drive them.
    static void SetModalRunner(ModalRunner runner);
    static int RunModal(QDialog& dialog);

    void RunSynthesisWizard(THVRMainWin& frame) override;
    void RunSettings(THVRMainWin& frame, TDocument* activeDocument) override;
};
