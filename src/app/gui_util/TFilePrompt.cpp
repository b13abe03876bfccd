/*
 * Runs the installed prompt or else a modal file dialog, and writes the choice back into the
 * request it was given.
 */
#include "app/gui_util/TFilePrompt.h"

#include <QFileDialog>

TFilePrompt& TFilePrompt::Current() {
    static TFileDialogPrompt dialogs;
    TFilePrompt* installed = TInstalledService::Current();
    return installed ? *installed : dialogs;
}

bool TFileDialogPrompt::Prompt(QWidget* parent, Request& request) {
    QFileDialog dialog(parent, request.title, QString(), request.filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // An index outside the list gives an empty string here rather than an access out of bounds.
    dialog.selectNameFilter(request.filters.value(request.selectedFilter));
    dialog.selectFile(request.name);
    // On this path the request is left as it came, so the caller keeps its proposed name and
    // filter.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    request.name = dialog.selectedFiles().first();
    // indexOf gives -1 when the dialog's filter is not in the list; the requested index then
    // stays.
    const int chosen = static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter()));
    if (chosen >= 0)
        request.selectedFilter = chosen;
    return true;
}
