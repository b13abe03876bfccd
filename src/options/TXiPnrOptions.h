/*
 * Declares a settings section as plain option members that the base class handles through pointers
 * registered at construction. Because of those pointers, copying assigns values between existing
 * options and does not replace the options themselves.
 */
#pragma once

#include "options/TBOOLOption.h"
#include "options/TEnumOption.h"
#include "options/TIntOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

#include <memory>

// Section "Xilinx PnR".
class TXiPnrOptions : public TOptionBaseClass {
public:
    TXiPnrOptions();
    TXiPnrOptions(const TXiPnrOptions& other);
    // Both sides are already registered, so assignment only has to move the values.
    TXiPnrOptions& operator=(const TXiPnrOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    void SetDefaults(bool keepPaths) override;
    void SetSimulationFormatFromDesign(int formatCode);

    TIntOption m_execType;
    TStringOption m_execPath{QStringLiteral("xilinx_exec_path")};
    TStringOption m_envVariable;
    TStringOption m_ncdFile;
    TStringOption m_ucfFile;
    TStringOption m_bitgenFile;
    // These three are created in CreateOptions because each needs its word list; their raw
    // pointers are registered, so do not reset them afterwards.
    std::unique_ptr<TEnumOption> m_effort;
    std::unique_ptr<TEnumOption> m_simulationOutputFormat;
    std::unique_ptr<TEnumOption> m_guideMode;
    TBOOLOption m_useBitfile;
    TBOOLOption m_useTimeFile;
    TBOOLOption m_useBitgen;
    TBOOLOption m_backAnotate;
    TBOOLOption m_backannotatedSimulation;
    TBOOLOption m_runDesignPlanner;
    TBOOLOption m_runViewPlacement;
    TBOOLOption m_runGui;
    TBOOLOption m_useGuideFile;
    TBOOLOption m_useNcdFile;

private:
    void CreateOptions();
};
