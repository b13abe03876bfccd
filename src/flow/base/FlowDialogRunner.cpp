/*
 * Runs a flow dialog through the runner set in place, or its own exec while none is.
 */
#include "flow/base/FlowDialogRunner.h"

#include <QDialog>

namespace {

TFlowDialogRunner& Runner() {
    static TFlowDialogRunner runner;
    return runner;
}

} // namespace

void SetFlowDialogRunner(TFlowDialogRunner runner) {
    Runner() = std::move(runner);
}

int RunFlowDialog(QDialog& dialog) {
    return Runner() ? Runner()(dialog) : dialog.exec();
}
