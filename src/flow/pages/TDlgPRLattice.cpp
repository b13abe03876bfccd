#include "flow/pages/TDlgPRLattice.h"

#include "flow/base/FlowIds.h"
#include "flow/base/THtmlButton.h"
#include "flow/commands/PnrCommands.h"
#include "options/TDeviceOptions.h"
#include "options/TLatticePnrOptions.h"
#include "options/TOptions.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

constexpr int kRunDesignDirect = 1534;
constexpr int kDesignDirectGui = 1533;

} // namespace

TDlgPRLattice::TDlgPRLattice(TOptions* options, QWidget* parent)
    : TFlowPage(QStringLiteral("Lattice"), parent), m_options(options), m_vendor(new THtmlButton(Body())) {
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(m_vendor, 0, Qt::AlignLeft);
    TLatticePnrOptions* lattice = options ? &options->GetLatticePnrOptions() : nullptr;
    QCheckBox* run = AddCheck(layout, kRunDesignDirect, QStringLiteral("Run Lattice DesignDirect"),
                              lattice ? &lattice->m_runDesignDirect : nullptr);
    AddCheck(layout, kDesignDirectGui, QStringLiteral("Bring up Lattice DesignDirect GUI"),
             lattice ? &lattice->m_runDesignDirectGui : nullptr);
    layout->addStretch();
    connect(run, &QCheckBox::clicked, this, [this] { OnRunClicked(); });
}

QString TDlgPRLattice::GetHelpText() const {
    return QStringLiteral("Place and route the written netlist with the Lattice tools. "
                          "Press Run P&R after the netlist was written.");
}

bool TDlgPRLattice::OnInitDialog() {
    TFlowPage::OnInitDialog();
    LoadFromOptions();
    // The vendor GUI cannot be brought up from here.
    ShowControl(kDesignDirectGui, false);
    return true;
}

bool TDlgPRLattice::OnSetActive() {
    if (m_options) {
        QString page;
        QString logo;
        m_options->GetDeviceOptions().GetVendorPageAndLogo(page, logo);
        m_vendor->SetPage(page);
        m_vendor->SetBitmap(logo);
    }
    UpdateData(false);
    ApplyPage();
    return TFlowPage::OnSetActive();
}

// The controls show the options first: building the command reads them back.
bool TDlgPRLattice::LoadFromOptions() {
    UpdateData(false);
    m_command.clear();
    RebuildCommand(true);
    OnRunClicked();
    return true;
}

void TDlgPRLattice::OnRunClicked() {
    UpdateData(true);
    ShowControl(kDesignDirectGui, false);
    UpdateData(false);
    RebuildCommand(true);
}

bool TDlgPRLattice::ApplyPage() {
    if (IsCreated())
        UpdateData(true);
    m_command = m_options ? BuildLatticePnrCommand(TPnrContext::FromOptions(*m_options),
                                                   m_options->GetLatticePnrOptions())
                          : QString();
    return !m_command.isEmpty();
}

void TDlgPRLattice::RebuildCommand(bool modified) {
    ApplyPage();
    SetPageModified(modified);
}

bool TDlgPRLattice::GetRunButton(int, QString& caption, int& commandId) {
    return PageRunButton(QStringLiteral("Run P&&R"), caption, commandId);
}

bool TDlgPRLattice::ApplyToEngine(bool) {
    return ApplyPage();
}

bool TDlgPRLattice::GetCommands(QStringList& out) {
    out.clear();
    if (m_command.isEmpty())
        return false;
    out.append(m_command);
    return true;
}
