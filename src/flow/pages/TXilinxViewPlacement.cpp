/*
 * Lets the user choose a placed NCD file and builds the command that shows it. The check box, the
 * file field and the browse button work on the same place-and-route options that BuildCommand
 * reads. UpdateControls enables the file controls from the check box's option, and a successful
 * browse rebuilds the command.
 */
#include "flow/pages/TXilinxViewPlacement.h"

#include "flow/commands/PnrCommands.h"
#include "options/TOptions.h"
#include "options/TXiPnrOptions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kViewPlacement = 1573;
constexpr int kNcdLabel = 1574;
constexpr int kNcdFile = 1571;
constexpr int kBrowseNcdFile = 1570;

} // namespace

TXilinxViewPlacement::TXilinxViewPlacement(TOptions* options, QWidget* parent)
    : TPnrCommandPage(QStringLiteral("View Placement"), options, parent) {
    auto* layout = new QVBoxLayout(Body());
    TXiPnrOptions* xilinx = options ? &options->GetXiPnrOptions() : nullptr;
    AddCheck(layout, kViewPlacement, QStringLiteral("View Placement"),
             xilinx ? &xilinx->m_runViewPlacement : nullptr);
    auto* label = new QLabel(QStringLiteral("NCD File:"), Body());
    layout->addWidget(label);
    // Registered under an id so that UpdateControls can switch the label together with the field
    // and the button.
    RegisterControl(kNcdLabel, label);
    AddFileRow(layout, kNcdFile, xilinx ? &xilinx->m_ncdFile : nullptr, kBrowseNcdFile);
    layout->addStretch();
    ConnectControlChanges();
}

QString TXilinxViewPlacement::GetHelpText() const {
    return QStringLiteral("Show a placed design (NCD file) in the Xilinx floor planner.");
}

bool TXilinxViewPlacement::GetRunButton(int, QString& caption, int& commandId) {
    return PageRunButton(QStringLiteral("View &Placement"), caption, commandId);
}

void TXilinxViewPlacement::UpdateControls() {
    // Missing options count as off, which leaves the three file controls disabled.
    const bool on = Options() && Options()->GetXiPnrOptions().m_runViewPlacement.GetBool();
    for (int id : {kNcdLabel, kNcdFile, kBrowseNcdFile})
        EnableControl(id, on);
}

QString TXilinxViewPlacement::BuildCommand(const TPnrContext& context) const {
    // Needs options: they are used here without a null test.
    return BuildViewPlacementCommand(context, Options()->GetXiPnrOptions());
}

bool TXilinxViewPlacement::OnCommand(int id) {
    // Handles the browse button alone; other ids, and a browse without options, go to the base
    // page.
    if (id != kBrowseNcdFile || !Options())
        return TPnrCommandPage::OnCommand(id);
    // The command is rebuilt only when the browse reports success. The id counts as handled either
    // way.
    if (BrowseGuideFile(Options()->GetXiPnrOptions().m_ncdFile))
        RebuildCommand(true);
    return true;
}
