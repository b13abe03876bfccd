#include "options/TXiPnrOptions.h"

#include "options/TInputFile.h"
#include "options/TLatticePnrOptions.h"
#include "options/TQuartusPnrOptions.h"

namespace {

const QString kSection = QStringLiteral("Xilinx PnR");

} // namespace

TXiPnrOptions::TXiPnrOptions() : TOptionBaseClass(kSection) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TXiPnrOptions::TXiPnrOptions(const TXiPnrOptions& other) : TOptionBaseClass(kSection) {
    CreateOptions();
    *this = other;
    SetModified(false);
}

void TXiPnrOptions::CreateOptions() {
    m_effort = std::make_unique<TEnumOption>(
        QString(), QStringList{QStringLiteral("-m1_pr_standard"), QStringLiteral("-m1_pr_high")});
    m_simulationOutputFormat = std::make_unique<TEnumOption>(QString(), SimulationOutputFormats());
    m_guideMode =
        std::make_unique<TEnumOption>(QString(), QStringList{QStringLiteral("-m1_guide_mode_leverage"),
                                                             QStringLiteral("-m1_guide_mode_exact")});
    RegisterOptions();
}

TXiPnrOptions& TXiPnrOptions::operator=(const TXiPnrOptions& other) {
    m_execType = other.m_execType;
    m_execPath = other.m_execPath;
    m_envVariable = other.m_envVariable;
    m_ncdFile.CopyWhole(other.m_ncdFile);
    m_ucfFile.CopyWhole(other.m_ucfFile);
    m_bitgenFile.CopyWhole(other.m_bitgenFile);
    *m_effort = *other.m_effort;
    *m_simulationOutputFormat = *other.m_simulationOutputFormat;
    *m_guideMode = *other.m_guideMode;
    static constexpr TBOOLOption TXiPnrOptions::*kSwitches[] = {&TXiPnrOptions::m_useBitfile,
                                                                &TXiPnrOptions::m_useTimeFile,
                                                                &TXiPnrOptions::m_useBitgen,
                                                                &TXiPnrOptions::m_backAnotate,
                                                                &TXiPnrOptions::m_backannotatedSimulation,
                                                                &TXiPnrOptions::m_runDesignPlanner,
                                                                &TXiPnrOptions::m_runViewPlacement,
                                                                &TXiPnrOptions::m_runGui,
                                                                &TXiPnrOptions::m_useGuideFile,
                                                                &TXiPnrOptions::m_useNcdFile};
    for (TBOOLOption TXiPnrOptions::*option : kSwitches)
        this->*option = other.*option;
    return *this;
}

void TXiPnrOptions::RegisterOptions() {
    AddOption(&m_execType, QStringLiteral("Exec Type"), 0);
    AddOption(&m_execPath, QStringLiteral("Exec Path"), 1);
    AddOption(&m_envVariable, QStringLiteral("Env Variable"), 1);
    AddOption(&m_ncdFile, QStringLiteral("NCD File"), 0);
    AddOption(&m_ucfFile, QStringLiteral("UCF File"), 0);
    AddOption(&m_bitgenFile, QStringLiteral("Bitgen File"), 0);
    AddOption(m_effort.get(), QStringLiteral("Effort"), 0);
    AddOption(m_simulationOutputFormat.get(), QStringLiteral("Simulation Output Format"), 0);
    AddOption(m_guideMode.get(), QStringLiteral("Guide Mode"), 0);
    AddOption(&m_useBitfile, QStringLiteral("Use Bitfile"), 0);
    AddOption(&m_useTimeFile, QStringLiteral("Use time file"), 0);
    AddOption(&m_useBitgen, QStringLiteral("Use bitgen"), 0);
    AddOption(&m_backAnotate, QStringLiteral("Back anotate"), 0);
    AddOption(&m_backannotatedSimulation, QStringLiteral("Backannotated Simulation"), 0);
    AddOption(&m_runDesignPlanner, QStringLiteral("Run Design Planner"), 0);
    AddOption(&m_runViewPlacement, QStringLiteral("Run View Placement"), 0);
    AddOption(&m_runGui, QStringLiteral("Run GUI"), 0);
    AddOption(&m_useGuideFile, QStringLiteral("Use Guide File"), 0);
    AddOption(&m_useNcdFile, QStringLiteral("Use NCD File"), 0);
}

void TXiPnrOptions::SetDefaults(bool keepPaths) {
    if (!keepPaths)
        SetPnrPathDefaults(m_execPath, m_envVariable, QStringLiteral("$XILINX") + QStringLiteral("/bin/nt"));
    m_execType = 0;
    m_ncdFile = QString();
    m_ucfFile = QString();
    m_bitgenFile = QString();
    m_effort->SetIndex(1);
    m_simulationOutputFormat->SetIndex(1);
    m_guideMode->SetIndex(1);
    for (TBOOLOption* option :
         {&m_useBitfile, &m_useTimeFile, &m_useBitgen, &m_runGui, &m_useGuideFile, &m_useNcdFile})
        *option = false;
    for (TBOOLOption* option :
         {&m_backAnotate, &m_backannotatedSimulation, &m_runDesignPlanner, &m_runViewPlacement})
        *option = true;
}

void TXiPnrOptions::SetSimulationFormatFromDesign(int formatCode) {
    m_simulationOutputFormat->SetIndex(formatCode == kFormatVhdl ? 0 : 1);
}
