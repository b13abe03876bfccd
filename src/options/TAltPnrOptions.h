/*
 * Declares an option set whose members are public and owned by value, apart from the enum option.
 * The base reaches them through the addresses given to it at registration, so each object
 * registers its own members when it is constructed.
 */
#pragma once

#include "options/TBOOLOption.h"
#include "options/TEnumOption.h"
#include "options/TIntOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

#include <memory>

// Section "Altera Pnr" (MAX+PLUS II).
class TAltPnrOptions : public TOptionBaseClass {
public:
    TAltPnrOptions();
    TAltPnrOptions(const TAltPnrOptions& other);
    // Hands over content only: the registrations keep pointing at this object's members. A
    // memberwise assignment is not possible, since the unique_ptr cannot be copied.
    TAltPnrOptions& operator=(const TAltPnrOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    void SetDefaults(bool keepPaths) override;
    void SetSimulationFormatFromDesign(int formatCode);

    TStringOption m_execPath{QStringLiteral("maxplusii_exec_path")};
    TStringOption m_envVariable;
    TBOOLOption m_fastIo;
    TBOOLOption m_implementEab;
    TBOOLOption m_inputToOutputDelay;
    TBOOLOption m_overrightAcf;
    TBOOLOption m_registerPacking;
    TBOOLOption m_runMax;
    TBOOLOption m_runMaxGui;
    TIntOption m_runSetupHold;
    TBOOLOption m_setupMax;
    TBOOLOption m_timingAnalysis;
    TBOOLOption m_backannotatedSimulation;
    // Created in CreateOptions, where the list of formats is supplied. The base holds its raw
    // pointer, so it must not be replaced after registration.
    std::unique_ptr<TEnumOption> m_simulationOutputFormat;

private:
    void CreateOptions();
};
