/*
 * Sets up the options of one place-and-route section. Construction runs in a fixed order: create
 * the enum option, register every member with the base under its stored key, fill in values from
 * the defaults or from another object, then clear the modified flag. Later loading, saving and
 * copying rely on that registration.
 */
#include "options/TAltPnrOptions.h"

#include "options/TLatticePnrOptions.h"
#include "options/TQuartusPnrOptions.h"

namespace {

const QString kSection = QStringLiteral("Altera Pnr");

} // namespace

TAltPnrOptions::TAltPnrOptions() : TOptionBaseClass(kSection, TCopyRule::Whole) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

// The base is built afresh instead of copied, because options are registered by address and must
// be this object's own members; AssignFrom then brings over the other's content.
TAltPnrOptions::TAltPnrOptions(const TAltPnrOptions& other) : TOptionBaseClass(kSection, TCopyRule::Whole) {
    CreateOptions();
    AssignFrom(other);
    SetModified(false);
}

void TAltPnrOptions::CreateOptions() {
    // This must come before RegisterOptions, which passes the raw pointer on to the base.
    m_simulationOutputFormat = std::make_unique<TEnumOption>(QString(), SimulationOutputFormats());
    RegisterOptions();
}

void TAltPnrOptions::RegisterOptions() {
    RegisterPnrPaths(*this, m_execPath, m_envVariable);
    AddOption(&m_fastIo, QStringLiteral("Fast IO"), 0, false);
    AddOption(&m_implementEab, QStringLiteral("Implement EAB"), 0, false);
    AddOption(&m_inputToOutputDelay, QStringLiteral("Input to Output Delay"), 0, false);
    AddOption(&m_overrightAcf, QStringLiteral("Overright ACF"), 0, false);
    AddOption(&m_registerPacking, QStringLiteral("Register Packing"), 0, false);
    AddOption(&m_runMax, QStringLiteral("Run Max"), 0, true);
    AddOption(&m_runMaxGui, QStringLiteral("Run Max GUI"), 0, false);
    // An integer option among the flags, registered with 2 where they pass true or false.
    AddOption(&m_runSetupHold, QStringLiteral("Run SetupHold"), 0, 2);
    AddOption(&m_setupMax, QStringLiteral("Setup Max"), 0, true);
    AddOption(&m_timingAnalysis, QStringLiteral("Timing Analysis"), 0, true);
    AddOption(&m_backannotatedSimulation, QStringLiteral("Backannotated Simulation"), 0, true);
    AddOption(m_simulationOutputFormat.get(), QStringLiteral("Simulation Output Format"), 0,
              int(kSimulationVerilog));
}

void TAltPnrOptions::SetDefaults(bool keepPaths) {
    // With keepPaths set, the "$MAX2_HOME" step is skipped, so the user's tool location survives a
    // reset of the other options.
    if (!keepPaths)
        SetPnrPathDefaults(m_execPath, m_envVariable, QStringLiteral("$MAX2_HOME"));
    TOptionBaseClass::SetDefaults(keepPaths);
}

void TAltPnrOptions::SetSimulationFormatFromDesign(int formatCode) {
    // The design's format code is not itself a list index, so it is translated first.
    m_simulationOutputFormat->SetIndex(SimulationFormatOfDesign(formatCode));
}
