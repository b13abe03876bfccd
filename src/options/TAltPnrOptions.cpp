#include "options/TAltPnrOptions.h"

#include "options/TInputFile.h"
#include "options/TLatticePnrOptions.h"
#include "options/TQuartusPnrOptions.h"

namespace {

const QString kSection = QStringLiteral("Altera Pnr");

} // namespace

TAltPnrOptions::TAltPnrOptions() : TOptionBaseClass(kSection) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TAltPnrOptions::TAltPnrOptions(const TAltPnrOptions& other) : TOptionBaseClass(kSection) {
    CreateOptions();
    *this = other;
    SetModified(false);
}

void TAltPnrOptions::CreateOptions() {
    m_simulationOutputFormat = std::make_unique<TEnumOption>(QString(), SimulationOutputFormats());
    RegisterOptions();
}

TAltPnrOptions& TAltPnrOptions::operator=(const TAltPnrOptions& other) {
    m_execPath = other.m_execPath;
    m_envVariable = other.m_envVariable;
    m_fastIo = other.m_fastIo;
    m_implementEab = other.m_implementEab;
    m_inputToOutputDelay = other.m_inputToOutputDelay;
    m_overrightAcf = other.m_overrightAcf;
    m_registerPacking = other.m_registerPacking;
    m_runMax = other.m_runMax;
    m_runMaxGui = other.m_runMaxGui;
    m_runSetupHold = other.m_runSetupHold;
    m_setupMax = other.m_setupMax;
    m_timingAnalysis = other.m_timingAnalysis;
    m_backannotatedSimulation = other.m_backannotatedSimulation;
    *m_simulationOutputFormat = *other.m_simulationOutputFormat;
    return *this;
}

void TAltPnrOptions::RegisterOptions() {
    AddOption(&m_execPath, QStringLiteral("Exec Path"), 1);
    AddOption(&m_envVariable, QStringLiteral("Env Variable"), 1);
    AddOption(&m_fastIo, QStringLiteral("Fast IO"), 0);
    AddOption(&m_implementEab, QStringLiteral("Implement EAB"), 0);
    AddOption(&m_inputToOutputDelay, QStringLiteral("Input to Output Delay"), 0);
    AddOption(&m_overrightAcf, QStringLiteral("Overright ACF"), 0);
    AddOption(&m_registerPacking, QStringLiteral("Register Packing"), 0);
    AddOption(&m_runMax, QStringLiteral("Run Max"), 0);
    AddOption(&m_runMaxGui, QStringLiteral("Run Max GUI"), 0);
    AddOption(&m_runSetupHold, QStringLiteral("Run SetupHold"), 0);
    AddOption(&m_setupMax, QStringLiteral("Setup Max"), 0);
    AddOption(&m_timingAnalysis, QStringLiteral("Timing Analysis"), 0);
    AddOption(&m_backannotatedSimulation, QStringLiteral("Backannotated Simulation"), 0);
    AddOption(m_simulationOutputFormat.get(), QStringLiteral("Simulation Output Format"), 0);
}

void TAltPnrOptions::SetDefaults(bool keepPaths) {
    if (!keepPaths)
        SetPnrPathDefaults(m_execPath, m_envVariable, QStringLiteral("$MAX2_HOME"));
    for (TBOOLOption* option : {&m_fastIo, &m_implementEab, &m_inputToOutputDelay, &m_overrightAcf,
                                &m_registerPacking, &m_runMaxGui})
        *option = false;
    for (TBOOLOption* option : {&m_runMax, &m_setupMax, &m_timingAnalysis, &m_backannotatedSimulation})
        *option = true;
    m_runSetupHold = 2;
    m_simulationOutputFormat->SetIndex(1);
}

void TAltPnrOptions::SetSimulationFormatFromDesign(int formatCode) {
    m_simulationOutputFormat->SetIndex(formatCode == kFormatVhdl ? 0 : 1);
}
