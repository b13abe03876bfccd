/*
 * Offers the Xilinx design planner as a run page with a single switch. The constructor binds the
 * check box to the place-and-route options, and BuildCommand later turns those options, with the
 * context it is given, into the engine command. The command also depends on the file options'
 * write-modules flag, which this page does not edit.
 */
#include "flow/pages/TXilinxDesignPlan.h"

#include "flow/commands/PnrCommands.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "options/TXiPnrOptions.h"

#include <QVBoxLayout>

namespace {

constexpr int kRunDesignPlanner = 1572;

} // namespace

TXilinxDesignPlan::TXilinxDesignPlan(TOptions* options, QWidget* parent)
    : TPnrCommandPage(QStringLiteral("Design Planning"), options, parent) {
    auto* layout = new QVBoxLayout(Body());
    AddCheck(layout, kRunDesignPlanner, QStringLiteral("Run the Design Planner"),
             options ? &options->GetXiPnrOptions().m_runDesignPlanner : nullptr);
    layout->addStretch();
    // Comes last, once the check box has been created.
    ConnectControlChanges();
}

QString TXilinxDesignPlan::GetHelpText() const {
    return QStringLiteral("Open the written netlist in the Xilinx design planner to plan the placement "
                          "of its modules.");
}

// The style is ignored: the caption is the same for each one.
bool TXilinxDesignPlan::GetRunButton(int, QString& caption, int& commandId) {
    return PageRunButton(QStringLiteral("Run Design Planner"), caption, commandId);
}

// Needs options: unlike the constructor, it uses Options() without a null test.
QString TXilinxDesignPlan::BuildCommand(const TPnrContext& context) const {
    return BuildDesignPlanCommand(context, Options()->GetXiPnrOptions(),
                                  Options()->GetFileOptions().GetFileLists().m_writeModules.GetBool());
}
