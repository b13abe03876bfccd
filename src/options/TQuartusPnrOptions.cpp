#include "options/TQuartusPnrOptions.h"

#include "options/TInputFile.h"
#include "options/TLatticePnrOptions.h"

namespace {

const QString kSection = QStringLiteral("Quartus Pnr");

} // namespace

QStringList SimulationOutputFormats() {
    return {QStringLiteral("VHDL"), QStringLiteral("Verilog"), QStringLiteral("EDIF")};
}

TQuartusPnrOptions::TQuartusPnrOptions() : TOptionBaseClass(kSection) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TQuartusPnrOptions::TQuartusPnrOptions(const TQuartusPnrOptions& other) : TOptionBaseClass(kSection) {
    CreateOptions();
    *this = other;
    SetModified(false);
}

void TQuartusPnrOptions::CreateOptions() {
    m_simulationOutputFormat = std::make_unique<TEnumOption>(QString(), SimulationOutputFormats());
    RegisterOptions();
}

TQuartusPnrOptions& TQuartusPnrOptions::operator=(const TQuartusPnrOptions& other) {
    m_execPath = other.m_execPath;
    m_envVariable = other.m_envVariable;
    m_runQuartus = other.m_runQuartus;
    m_runQuartusGui = other.m_runQuartusGui;
    m_backannotatedSimulation = other.m_backannotatedSimulation;
    *m_simulationOutputFormat = *other.m_simulationOutputFormat;
    m_compileDesign = other.m_compileDesign;
    return *this;
}

void TQuartusPnrOptions::RegisterOptions() {
    AddOption(&m_execPath, QStringLiteral("Exec Path"), 1);
    AddOption(&m_envVariable, QStringLiteral("Env Variable"), 1);
    AddOption(&m_runQuartus, QStringLiteral("Run Quartus"), 0);
    AddOption(&m_runQuartusGui, QStringLiteral("Run Quartus GUI"), 0);
    AddOption(&m_backannotatedSimulation, QStringLiteral("Backannotated Simulation"), 0);
    AddOption(m_simulationOutputFormat.get(), QStringLiteral("Simulation Output Format"), 0);
    AddOption(&m_compileDesign, QStringLiteral("Compile Design"), 0);
}

void TQuartusPnrOptions::SetDefaults(bool keepPaths) {
    if (!keepPaths)
        SetPnrPathDefaults(m_execPath, m_envVariable, QStringLiteral("$QUARTUS_ROOTDIR/bin"));
    m_runQuartus = true;
    m_runQuartusGui = false;
    m_backannotatedSimulation = true;
    m_simulationOutputFormat->SetIndex(1);
    m_compileDesign = true;
}

void TQuartusPnrOptions::SetSimulationFormatFromDesign(int formatCode) {
    m_simulationOutputFormat->SetIndex(formatCode == kFormatVhdl ? 0 : 1);
}
