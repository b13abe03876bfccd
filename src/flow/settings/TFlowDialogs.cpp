/*
 * Runs the synthesis wizard and the Options sheet for the main frame. Each works on a copy of the
 * frame's options, so a cancelled dialog leaves the originals as they were. After acceptance the
 * frame is told to show the new state.
 */
#include "flow/settings/TFlowDialogs.h"

#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/base/FlowDialogRunner.h"
#include "flow/base/TFlowBar.h"
#include "flow/settings/TSettings.h"
#include "flow/wizard/TWizard.h"
#include "options/TOptions.h"

void TFlowDialogs::Install() {
    // Static because its address is handed over; the object must live on after this call returns.
    static TFlowDialogs dialogs;
    TFrameDialogs::Install(&dialogs);
}

void TFlowDialogs::RunSynthesisWizard(THVRMainWin& frame) {
    TOptions* options = frame.GetOptions();
    if (!options)
        return;
    TOptions copy(*options);
    TWizard wizard(true, copy);
    // Gives the wizard null when the frame's bar is missing or is not a TFlowBar.
    wizard.SetFlowBar(dynamic_cast<TFlowBar*>(frame.GetFlowBar()));
    if (wizard.DoModal() != TExpPropSheet::kIdWizardFinish)
        return;
    *options = copy;
    // The bar shows what the wizard chose before its run starts.
    frame.RebuildFlowTabs();
    if (TFlowBarBridge* bar = frame.GetFlowBar())
        bar->RefreshActivePage(0);
}

void TFlowDialogs::RunSettings(THVRMainWin& frame, TDocument* activeDocument) {
    TOptions* options = frame.GetOptions();
    if (!options)
        return;
    // Declared before the sheet, which gets its address, so the copy is destroyed after the sheet.
    TOptions copy(*options);
    TSettings sheet(&frame, activeDocument);
    sheet.SetOptions(&copy);
    if (RunFlowDialog(sheet) != QDialog::Accepted)
        return;
    // Must come before the message, so that its receivers find the settings already applied.
    sheet.ApplyOptions();
    frame.SendFrameMessage(hvr_msg::kSettingsApplied, 0, 0);
}
