/*
 * Takes the output file name by typing or browsing and requests the run when the wizard finishes.
 * m_typed tells the user's text from a name loaded from the options: LoadFromOptions clears it,
 * and ApplyPage stores the field only while it is set. Leaving the page, finishing and browsing
 * all go through ApplyPage first, so typed text is in the options before the next step.
 */
#include "flow/wizard/TWizardOutputPage.h"

#include "app/gui_util/TExpPropSheet.h"
#include "app/gui_util/WindowMessages.h"
#include "flow/base/FlowIds.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TWizardOutputPage::TWizardOutputPage(QWidget* parent)
    : TFlowPage(QStringLiteral("Output File"), parent), m_output(new QLineEdit(Body())),
      m_browse(new QToolButton(Body())) {
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(new QLabel(QStringLiteral("Output File:"), Body()));
    auto* line = new QHBoxLayout;
    line->addWidget(m_output, 1);
    m_browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_browse->setToolTip(QStringLiteral("Set Output File:"));
    line->addWidget(m_browse);
    layout->addLayout(line);
    layout->addStretch(1);
    // textEdited is not emitted by setText, so the name filled in by LoadFromOptions does not
    // count as typed.
    connect(m_output, &QLineEdit::textEdited, this, [this] {
        m_typed = true;
        SetPageModified(true);
    });
    connect(m_browse, &QToolButton::clicked, this, &TWizardOutputPage::OnBrowse);
}

QString TWizardOutputPage::GetHelpText() const {
    return QStringLiteral(
        "Click -> Filename folder ->Set Output File and to select an  output netlist file for "
        "place-and-route. Use default format for  your displayed output netlist file.  ");
}

bool TWizardOutputPage::LoadFromOptions() {
    if (m_options)
        m_output->setText(m_options->GetOutputFile());
    m_typed = false;
    return true;
}

bool TWizardOutputPage::ApplyPage() {
    // A field the user has not touched is not written back, even when the name in the options has
    // changed since it was loaded.
    if (m_options && m_typed && m_output->text() != m_options->GetOutputFile())
        m_options->SetOutputFile(m_output->text(), false);
    m_typed = false;
    return true;
}

bool TWizardOutputPage::OnSetActive() {
    TFlowPage::OnSetActive();
    // Reloads on each visit, so a name changed in the options in the meantime is shown.
    LoadFromOptions();
    if (TExpPropSheet* sheet = GetSheet())
        sheet->SetWizardButtons(TExpPropSheet::kWizBack | TExpPropSheet::kWizFinish);
    return true;
}

bool TWizardOutputPage::OnKillActive() {
    return ApplyPage();
}

bool TWizardOutputPage::OnWizardFinish() {
    // The name must be stored before the run is requested. Without a flow owner the page still
    // finishes, but no run is requested.
    ApplyPage();
    if (QObject* owner = GetFlowOwner())
        SendHvrMessage(owner, flow_id::kRunFlow, 1, 0);
    return true;
}

void TWizardOutputPage::OnBrowse() {
    if (!m_options)
        return;
    // Typed text is stored before browsing, because the reload at the end clears m_typed and
    // replaces the field with the options' name.
    ApplyPage();
    m_options->GetFileOptions().GetFileLists().BrowseOutputFile();
    LoadFromOptions();
}
