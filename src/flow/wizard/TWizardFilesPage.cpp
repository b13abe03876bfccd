/*
 * Shows the input files of an options copy and lets the wizard go on only when there are some.
 * Select Files changes the options and then reloads the list from them, while changes made in the
 * list itself are reported by its signals. Both paths end in UpdateWizardButtons, which counts the
 * list's entries.
 */
#include "flow/wizard/TWizardFilesPage.h"

#include "app/gui_util/TExpPropSheet.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TWizardFilesPage::TWizardFilesPage(QWidget* parent)
    : TFlowPage(QStringLiteral("Input Files"), parent), m_fileList(new TFileListBox(Body())) {
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(new QLabel(QStringLiteral("Open files:"), Body()));
    m_fileList->setMinimumHeight(140);
    layout->addWidget(m_fileList, 1);
    auto* buttons = new QHBoxLayout;
    AddButton(buttons, kSelectFiles, QStringLiteral("Select Files"));
    buttons->addStretch();
    layout->addLayout(buttons);
    // The list changes from its own menu and by dragging as well.
    connect(m_fileList, &TFileListBox::leftButtonUp, this, &TWizardFilesPage::UpdateWizardButtons);
    connect(m_fileList, &TFileListBox::parentCommand, this, &TWizardFilesPage::UpdateWizardButtons);
}

void TWizardFilesPage::SetOptions(TOptions* options) {
    m_options = options;
    // The list gets the address of the file lists inside the options, not a copy, so the options
    // must stay alive while the page uses them.
    m_fileList->SetFileLists(options ? &options->GetFileOptions().GetFileLists() : nullptr);
}

QString TWizardFilesPage::GetHelpText() const {
    return QStringLiteral("Click Select Files to add the design's source files. Click RMB on a file name for "
                          "its library, format and order. Drag files to arrange them.");
}

bool TWizardFilesPage::LoadFromOptions() {
    UpdateData(false);
    UpdateWizardButtons();
    return true;
}

bool TWizardFilesPage::OnSetActive() {
    TFlowPage::OnSetActive();
    UpdateWizardButtons();
    return true;
}

void TWizardFilesPage::DoDataExchange(bool save) {
    TFlowPage::DoDataExchange(save);
    // The list takes part in the page's exchange here, so UpdateData(false) refreshes it together
    // with the rest of the page.
    m_fileList->DoDataExchange(save);
}

bool TWizardFilesPage::OnCommand(int id) {
    if (id != kSelectFiles)
        return TFlowPage::OnCommand(id);
    OnSelectFiles();
    return true;
}

void TWizardFilesPage::OnSelectFiles() {
    if (!m_options)
        return;
    m_options->BrowseInputFiles();
    // The browse call works on the options, not on the list, so the list must be reloaded before
    // its entries are counted for the buttons.
    UpdateData(false);
    UpdateWizardButtons();
    SetPageModified(true);
}

void TWizardFilesPage::UpdateWizardButtons() {
    TExpPropSheet* sheet = GetSheet();
    // The list's signals can arrive while the page is not in front or has no sheet; another page's
    // buttons must not be overwritten then. With 0 files only Back is offered, with 3 files Back
    // and Next.
    if (sheet && sheet->GetPage(sheet->GetActiveIndex()) == this)
        sheet->SetWizardButtons(m_fileList->GetCount() != 0
                                    ? TExpPropSheet::kWizBack | TExpPropSheet::kWizNext
                                    : TExpPropSheet::kWizBack);
}
