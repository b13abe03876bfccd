/*
 * Offers the settings of a Xilinx run and builds its command from them. The constructor binds the
 * controls to the Xilinx options, UpdateControls greys out what the device family or an unchecked
 * switch makes pointless, and BuildCommand passes the options on. The two browse buttons take a
 * path of their own: OnCommand lets the user pick a file straight into the option and then has the
 * command rebuilt.
 */
#include "flow/pages/TDlgPRXilinx.h"

#include "flow/commands/PnrCommands.h"
#include "options/TOptions.h"
#include "options/TXiPnrOptions.h"

#include <QVBoxLayout>

namespace {

constexpr int kEffortStandard = 1332;
constexpr int kEffortHigh = 1333;
constexpr int kUseGuideFile = 1563;
constexpr int kGuideFile = 1571;
constexpr int kBrowseGuideFile = 7264;
constexpr int kGuideLeveraged = 1566;
constexpr int kGuideExact = 1575;
constexpr int kUseConstraintFile = 1564;
constexpr int kConstraintFile = 1576;
constexpr int kBrowseConstraintFile = 1569;
constexpr int kBitgen = 1579;
constexpr int kDesignManagerGui = 1588;

// XC9500 CPLDs are fitted, not placed: effort, guide, constraints and
// back-annotation do not apply.
bool IsXc9500(const TOptions& options) {
    // Only the start of the name counts, in either case: xc9572 and XC95144XL match, while XC4010
    // does not.
    return options.GetFamily().startsWith(QLatin1String("XC95"), Qt::CaseInsensitive);
}

} // namespace

TDlgPRXilinx::TDlgPRXilinx(TOptions* options, QWidget* parent)
    : TPnrCommandPage(QStringLiteral("Place and Route"), options, parent) {
    auto* layout = new QVBoxLayout(Body());
    TXiPnrOptions* xilinx = options ? &options->GetXiPnrOptions() : nullptr;
    AddRadios(layout, QStringLiteral("Effort"),
              {{kEffortStandard, QStringLiteral("Standard")}, {kEffortHigh, QStringLiteral("High")}},
              xilinx ? xilinx->m_effort.get() : nullptr, true);
    AddCheck(layout, kUseGuideFile, QStringLiteral("Use Guide File (NCD)"),
             xilinx ? &xilinx->m_useGuideFile : nullptr);
    AddFileRow(layout, kGuideFile, xilinx ? &xilinx->m_ncdFile : nullptr, kBrowseGuideFile);
    AddRadios(layout, QStringLiteral("Guide Mode"),
              {{kGuideLeveraged, QStringLiteral("Leveraged")}, {kGuideExact, QStringLiteral("Exact")}},
              xilinx ? xilinx->m_guideMode.get() : nullptr, true);
    // Despite its name, m_useNcdFile is the switch of the user constraint file; the switch of the
    // NCD guide file is m_useGuideFile above.
    AddCheck(layout, kUseConstraintFile, QStringLiteral("User Constraints (UCF)"),
             xilinx ? &xilinx->m_useNcdFile : nullptr);
    AddFileRow(layout, kConstraintFile, xilinx ? &xilinx->m_ucfFile : nullptr, kBrowseConstraintFile);
    AddFormatRadios(layout, xilinx ? xilinx->m_simulationOutputFormat.get() : nullptr);
    AddCheck(layout, kBitgen, QStringLiteral("Generate Bitgen file"),
             xilinx ? &xilinx->m_useBitgen : nullptr);
    AddCheck(layout, kDesignManagerGui, QStringLiteral("Bring up Xilinx's Design Manager GUI"),
             xilinx ? &xilinx->m_runGui : nullptr);
    layout->addStretch();
    ConnectControlChanges();
}

QString TDlgPRXilinx::GetHelpText() const {
    return QStringLiteral("Place and route the written netlist with the Xilinx tools, guided by an earlier "
                          "placement and your constraints if you like. Press Run P&R after the netlist "
                          "was written.");
}

// Works in two levels: the family decides first, then each switch decides for its own file
// controls. For XC9572 fpga is false, so the guide and constraint rows are disabled even if their
// switches are still set in the options. The Bitgen and Design Manager boxes are left as they are
// for both kinds of device.
void TDlgPRXilinx::UpdateControls() {
    if (!Options())
        return;
    const TXiPnrOptions& xilinx = Options()->GetXiPnrOptions();
    const bool fpga = !IsXc9500(*Options());
    for (int id :
         {kEffortStandard, kEffortHigh, kUseGuideFile, kUseConstraintFile, kFormatVhdl, kFormatVerilog})
        EnableControl(id, fpga);
    const bool guide = fpga && xilinx.m_useGuideFile.GetBool();
    for (int id : {kGuideFile, kBrowseGuideFile, kGuideLeveraged, kGuideExact})
        EnableControl(id, guide);
    const bool constraints = fpga && xilinx.m_useNcdFile.GetBool();
    for (int id : {kConstraintFile, kBrowseConstraintFile})
        EnableControl(id, constraints);
}

QString TDlgPRXilinx::BuildCommand(const TPnrContext& context) const {
    return BuildXilinxPnrCommand(context, Options()->GetXiPnrOptions());
}

bool TDlgPRXilinx::OnCommand(int id) {
    // Commands other than the two browse buttons go to the base class, and without options these
    // two go there as well, since there would be nowhere to store the file.
    if ((id != kBrowseGuideFile && id != kBrowseConstraintFile) || !Options())
        return TPnrCommandPage::OnCommand(id);
    TXiPnrOptions& xilinx = Options()->GetXiPnrOptions();
    const bool changed =
        id == kBrowseGuideFile
            ? BrowseGuideFile(xilinx.m_ncdFile)
            : BrowseFile(xilinx.m_ucfFile, QStringLiteral("Selecting the User Constraint File"),
                         QStringLiteral("User Constraint Files (*.UCF)|*.ucf|All Files (*.*)|*.*||"));
    // The chosen file went into the option and not through a control, so the command has to be
    // rebuilt by hand. An unchanged option leaves it alone.
    if (changed)
        RebuildCommand(true);
    return true;
}
