/*
 * Tries three answers in order: an installed runner, which wins even in a headless run, then a
 * written note and a cancel, then a real modal dialog.
 */
#include "app/gui_util/TModalRunner.h"

#include "app/gui_util/Headless.h"
#include "app/gui_util/TMessageReporter.h"

#include <QDialog>

int TModalRunner::Run(QDialog& dialog) {
    if (TModalRunner* runner = Current())
        return runner->RunModal(dialog);
    if (TMessageReporter::IsHeadless()) {
        WriteHeadlessAnswer(dialog.windowTitle(), QStringLiteral("no dialog can be shown without a screen"),
                            QStringLiteral("Cancel"));
        return QDialog::Rejected;
    }
    return dialog.exec();
}
