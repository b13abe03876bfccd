/*
 * Builds the option set of one settings section and fills it with defaults or with another
 * object's values. Both constructors first create the list-based options, then hand every option
 * to the base class under its key, and only then set values. Modification is cleared last, so a
 * new object does not count as edited.
 */
#include "options/TXiPnrOptions.h"

#include "options/TLatticePnrOptions.h"
#include "options/TQuartusPnrOptions.h"

namespace {

const QString kSection = QStringLiteral("Xilinx PnR");

} // namespace

TXiPnrOptions::TXiPnrOptions() : TOptionBaseClass(kSection, TCopyRule::Whole) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

// The copy registers its own members before AssignFrom runs, so the base works on this object's
// options and not on those of the source.
TXiPnrOptions::TXiPnrOptions(const TXiPnrOptions& other) : TOptionBaseClass(kSection, TCopyRule::Whole) {
    CreateOptions();
    AssignFrom(other);
    SetModified(false);
}

// The enum options take their word lists at construction, so they are made before RegisterOptions
// passes their raw pointers to AddOption.
void TXiPnrOptions::CreateOptions() {
    m_effort = std::make_unique<TEnumOption>(
        QString(), QStringList{QStringLiteral("-m1_pr_standard"), QStringLiteral("-m1_pr_high")});
    m_simulationOutputFormat = std::make_unique<TEnumOption>(QString(), SimulationOutputFormats());
    m_guideMode =
        std::make_unique<TEnumOption>(QString(), QStringList{QStringLiteral("-m1_guide_mode_leverage"),
                                                             QStringLiteral("-m1_guide_mode_exact")});
    RegisterOptions();
}

void TXiPnrOptions::RegisterOptions() {
    AddOption(&m_execType, QStringLiteral("Exec Type"), 0, 0);
    RegisterPnrPaths(*this, m_execPath, m_envVariable);
    AddOption(&m_ncdFile, QStringLiteral("NCD File"), 0, QString());
    AddOption(&m_ucfFile, QStringLiteral("UCF File"), 0, QString());
    AddOption(&m_bitgenFile, QStringLiteral("Bitgen File"), 0, QString());
    AddOption(m_effort.get(), QStringLiteral("Effort"), 0, 1);
    AddOption(m_simulationOutputFormat.get(), QStringLiteral("Simulation Output Format"), 0,
              int(kSimulationVerilog));
    AddOption(m_guideMode.get(), QStringLiteral("Guide Mode"), 0, 1);
    AddOption(&m_useBitfile, QStringLiteral("Use Bitfile"), 0, false);
    AddOption(&m_useTimeFile, QStringLiteral("Use time file"), 0, false);
    AddOption(&m_useBitgen, QStringLiteral("Use bitgen"), 0, false);
    AddOption(&m_backAnotate, QStringLiteral("Back anotate"), 0, true);
    AddOption(&m_backannotatedSimulation, QStringLiteral("Backannotated Simulation"), 0, true);
    AddOption(&m_runDesignPlanner, QStringLiteral("Run Design Planner"), 0, true);
    AddOption(&m_runViewPlacement, QStringLiteral("Run View Placement"), 0, true);
    AddOption(&m_runGui, QStringLiteral("Run GUI"), 0, false);
    AddOption(&m_useGuideFile, QStringLiteral("Use Guide File"), 0, false);
    AddOption(&m_useNcdFile, QStringLiteral("Use NCD File"), 0, false);
}

// With keepPaths false, as in the default constructor, the path options are given the default
// "$XILINX/bin/nt" before the base handles the rest. With true this step is skipped.
void TXiPnrOptions::SetDefaults(bool keepPaths) {
    if (!keepPaths)
        SetPnrPathDefaults(m_execPath, m_envVariable, QStringLiteral("$XILINX") + QStringLiteral("/bin/nt"));
    TOptionBaseClass::SetDefaults(keepPaths);
}

// The shared helper turns the design's code into an index of the list that SimulationOutputFormats
// supplied in CreateOptions.
void TXiPnrOptions::SetSimulationFormatFromDesign(int formatCode) {
    m_simulationOutputFormat->SetIndex(SimulationFormatOfDesign(formatCode));
}
