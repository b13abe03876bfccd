#pragma once

#include "app/gui_util/TInstalledService.h"

class QDialog;

// Every modal dialog of the frame's commands runs through the current runner,
// so a test can install one that works the dialog and answers for the user
// instead of waiting for one.
class TModalRunner : public TInstalledService<TModalRunner> {
public:
    virtual ~TModalRunner() = default;
    // The dialog's result code (QDialog::Accepted, Rejected or its own).
    virtual int RunModal(QDialog& dialog) = 0;

    // Runs the dialog through the installed runner, else modally; in a
    // headless run nobody can answer it, so it counts as cancelled.
    static int Run(QDialog& dialog);
};
