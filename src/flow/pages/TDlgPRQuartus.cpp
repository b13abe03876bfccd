/*
 * Shows the Quartus switches and the choice of simulation netlist format, and builds the command
 * of the run from the options behind them. The constructor ties each control to its option, and
 * BuildCommand later hands the whole option group to the command builder.
 */
#include "flow/pages/TDlgPRQuartus.h"

#include "flow/commands/PnrCommands.h"
#include "options/TOptions.h"
#include "options/TQuartusPnrOptions.h"

#include <QVBoxLayout>

namespace {

constexpr int kRunQuartus = 1552;
constexpr int kQuartusGui = 11001;

} // namespace

TDlgPRQuartus::TDlgPRQuartus(TOptions* options, QWidget* parent)
    : TPnrCommandPage(QStringLiteral("Quartus"), options, parent) {
    auto* layout = new QVBoxLayout(Body());
    // Without options the controls are still made but are bound to nothing, so each binding below
    // tests this pointer first.
    TQuartusPnrOptions* quartus = options ? &options->GetQuartusPnrOptions() : nullptr;
    AddCheck(layout, kRunQuartus, QStringLiteral("Run Quartus"), quartus ? &quartus->m_runQuartus : nullptr);
    AddCheck(layout, kQuartusGui, QStringLiteral("Bring up Quartus GUI"),
             quartus ? &quartus->m_runQuartusGui : nullptr);
    AddFormatRadios(layout, quartus ? quartus->m_simulationOutputFormat.get() : nullptr);
    layout->addStretch();
    ConnectControlChanges();
}

QString TDlgPRQuartus::GetHelpText() const {
    return QStringLiteral("Place and route the written netlist with Quartus and write a back-annotated "
                          "netlist for simulation. Press Run P&R after the netlist was written.");
}

bool TDlgPRQuartus::OnInitDialog() {
    TPnrCommandPage::OnInitDialog();
    // The vendor GUI cannot be brought up from here.
    ShowControl(kQuartusGui, false);
    return true;
}

void TDlgPRQuartus::UpdateControls() {
    // The switch is read from the options, not from the check box. Without options the && yields
    // false and the control is disabled.
    EnableControl(kQuartusGui, Options() && Options()->GetQuartusPnrOptions().m_runQuartus.GetBool());
}

QString TDlgPRQuartus::BuildCommand(const TPnrContext& context) const {
    return BuildQuartusPnrCommand(context, Options()->GetQuartusPnrOptions());
}
