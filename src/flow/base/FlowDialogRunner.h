#pragma once

#include <functional>

class QDialog;

// The modal loop of the flow's dialogs (the synthesis wizard, the Options
// sheet): a test puts its own in place to drive a dialog without blocking.
using TFlowDialogRunner = std::function<int(QDialog& dialog)>;

// Replaces the loop; a null runner restores the dialog's own.
void SetFlowDialogRunner(TFlowDialogRunner runner);
// Runs the dialog to its end; its result.
int RunFlowDialog(QDialog& dialog);
