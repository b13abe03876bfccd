#pragma once

#include "options/TBOOLOption.h"
#include "options/TEnumOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

#include <memory>

// Section "Quartus Pnr".
class TQuartusPnrOptions : public TOptionBaseClass {
public:
    TQuartusPnrOptions();
    TQuartusPnrOptions(const TQuartusPnrOptions& other);
    TQuartusPnrOptions& operator=(const TQuartusPnrOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    void SetDefaults(bool keepPaths) override;
    // "VHDL" for a VHDL design (format code 2), else "Verilog".
    void SetSimulationFormatFromDesign(int formatCode);

    TStringOption m_execPath{QStringLiteral("quartus_exec_path")};
    TStringOption m_envVariable;
    TBOOLOption m_runQuartus;
    TBOOLOption m_runQuartusGui;
    TBOOLOption m_backannotatedSimulation;
    std::unique_ptr<TEnumOption> m_simulationOutputFormat;
    TBOOLOption m_compileDesign;

private:
    void CreateOptions();
};

// The simulation output formats of the place-and-route groups, and the one
// that follows a design file's format: VHDL for VHDL, else Verilog.
enum SimulationFormat { kSimulationVhdl, kSimulationVerilog, kSimulationEdif };
QStringList SimulationOutputFormats();
int SimulationFormatOfDesign(int formatCode);
