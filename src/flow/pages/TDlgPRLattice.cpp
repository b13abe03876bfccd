/*
 * Puts the switches of the Lattice run on screen and turns them into a place and route command.
 * The constructor binds two check boxes to the Lattice options, and BuildCommand reads those
 * options rather than the controls, so a changed switch counts once it has been stored there.
 */
#include "flow/pages/TDlgPRLattice.h"

#include "flow/commands/PnrCommands.h"
#include "options/TLatticePnrOptions.h"
#include "options/TOptions.h"

#include <QVBoxLayout>

namespace {

constexpr int kRunDesignDirect = 1534;
constexpr int kDesignDirectGui = 1533;

} // namespace

TDlgPRLattice::TDlgPRLattice(TOptions* options, QWidget* parent)
    : TPnrCommandPage(QStringLiteral("Lattice"), options, parent) {
    auto* layout = new QVBoxLayout(Body());
    TLatticePnrOptions* lattice = options ? &options->GetLatticePnrOptions() : nullptr;
    AddCheck(layout, kRunDesignDirect, QStringLiteral("Run Lattice DesignDirect"),
             lattice ? &lattice->m_runDesignDirect : nullptr);
    AddCheck(layout, kDesignDirectGui, QStringLiteral("Bring up Lattice DesignDirect GUI"),
             lattice ? &lattice->m_runDesignDirectGui : nullptr);
    layout->addStretch();
    ConnectControlChanges();
}

QString TDlgPRLattice::GetHelpText() const {
    return QStringLiteral("Place and route the written netlist with the Lattice tools. "
                          "Press Run P&R after the netlist was written.");
}

bool TDlgPRLattice::OnInitDialog() {
    TPnrCommandPage::OnInitDialog();
    // The vendor GUI cannot be brought up from here.
    ShowControl(kDesignDirectGui, false);
    return true;
}

void TDlgPRLattice::UpdateControls() {
    // Hidden again on each update, so the box stays out of sight whatever was done to the controls
    // since OnInitDialog.
    ShowControl(kDesignDirectGui, false);
}

QString TDlgPRLattice::BuildCommand(const TPnrContext& context) const {
    return BuildLatticePnrCommand(context, Options()->GetLatticePnrOptions());
}
