/*
 * Sets up the Quartus place-and-route settings and turns a design's format code into a simulation
 * output format. Both constructors go through CreateOptions, which builds the format list before
 * RegisterOptions hands it to the base. The values then come from SetDefaults or from the source
 * object, and the modified mark is cleared last.
 */
#include "options/TQuartusPnrOptions.h"

#include "options/TInputFile.h"
#include "options/TLatticePnrOptions.h"

namespace {

const QString kSection = QStringLiteral("Quartus Pnr");

} // namespace

QStringList SimulationOutputFormats() {
    return {QStringLiteral("VHDL"), QStringLiteral("Verilog"), QStringLiteral("EDIF")};
}

int SimulationFormatOfDesign(int formatCode) {
    return formatCode == kFormatVhdl ? kSimulationVhdl : kSimulationVerilog;
}

TQuartusPnrOptions::TQuartusPnrOptions() : TOptionBaseClass(kSection, TCopyRule::Whole) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TQuartusPnrOptions::TQuartusPnrOptions(const TQuartusPnrOptions& other)
    : TOptionBaseClass(kSection, TCopyRule::Whole) {
    CreateOptions();
    AssignFrom(other);
    SetModified(false);
}

void TQuartusPnrOptions::CreateOptions() {
    // Must precede RegisterOptions, which passes this pointer on. The texts follow the order of
    // SimulationFormat, so the default kSimulationVerilog is index 1, "Verilog".
    m_simulationOutputFormat = std::make_unique<TEnumOption>(QString(), SimulationOutputFormats());
    RegisterOptions();
}

void TQuartusPnrOptions::RegisterOptions() {
    RegisterPnrPaths(*this, m_execPath, m_envVariable);
    AddOption(&m_runQuartus, QStringLiteral("Run Quartus"), 0, true);
    AddOption(&m_runQuartusGui, QStringLiteral("Run Quartus GUI"), 0, false);
    AddOption(&m_backannotatedSimulation, QStringLiteral("Backannotated Simulation"), 0, true);
    AddOption(m_simulationOutputFormat.get(), QStringLiteral("Simulation Output Format"), 0,
              int(kSimulationVerilog));
    AddOption(&m_compileDesign, QStringLiteral("Compile Design"), 0, true);
}

void TQuartusPnrOptions::SetDefaults(bool keepPaths) {
    // The executable path and the environment variable get their defaults only when keepPaths is
    // false; the base call runs either way.
    if (!keepPaths)
        SetPnrPathDefaults(m_execPath, m_envVariable, QStringLiteral("$QUARTUS_ROOTDIR/bin"));
    TOptionBaseClass::SetDefaults(keepPaths);
}

void TQuartusPnrOptions::SetSimulationFormatFromDesign(int formatCode) {
    m_simulationOutputFormat->SetIndex(SimulationFormatOfDesign(formatCode));
}
