#pragma once

#include "options/TBOOLOption.h"
#include "options/TEnumOption.h"
#include "options/TIntOption.h"
#include "options/TOptionBaseClass.h"

#include <memory>

// Section "RunTime": the optimization run's settings, its own push of effort,
// passes and hierarchy mode, and the optimize command's arguments.
// Assignment takes every value through its setter.
class TRuntimeOptions : public TOptionBaseClass {
public:
    // Indices of "Optimization", "Run Type" and "Preserve Hier".
    enum Goal { kGoalAuto, kGoalDelay, kGoalArea };
    enum RunType { kRunOptimize, kRunRemap, kRunReformat };
    enum Hierarchy { kHierarchyAuto, kHierarchyPreserve, kHierarchyFlatten };

    TRuntimeOptions();
    TRuntimeOptions(const TRuntimeOptions& other);
    TRuntimeOptions& operator=(const TRuntimeOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    bool ApplyToEngine(bool force) override;
    void ApplyHierarchy(bool force);
    void SetTechnology(const QString& manufacturer, const QString& family);
    QString BuildOptimizeArgs() const;
    void SetOptimizeMode(int mode);
    int GetOptimizeMode() const;
    int GetOptimizeModeCount() const { return 4; }
    QString GetSummaryText() const;
    int GetRunIntegratedPnr() const { return m_runIntegratedPnr->GetValue(); }
    int GetRunSkedra() const { return m_runSkedra->GetValue(); }

    std::unique_ptr<TEnumOption> m_optimization;
    std::unique_ptr<TBOOLOption> m_report;
    std::unique_ptr<TEnumOption> m_preserveHier;
    std::unique_ptr<TBOOLOption> m_resourceSharing;
    std::unique_ptr<TBOOLOption> m_singleLevel;
    std::unique_ptr<TBOOLOption> m_otSingleLevel;
    std::unique_ptr<TBOOLOption> m_otForce;
    std::unique_ptr<TEnumOption> m_runType;
    std::unique_ptr<TIntOption> m_cpuLimit;
    std::unique_ptr<TBOOLOption> m_extended;
    std::unique_ptr<TBOOLOption> m_pass[4];
    std::unique_ptr<TBOOLOption> m_breakCombo;
    std::unique_ptr<TBOOLOption> m_convert3State;
    std::unique_ptr<TBOOLOption> m_noWireTable;
    std::unique_ptr<TBOOLOption> m_transformSR;
    std::unique_ptr<TBOOLOption> m_bubbleTristates;
    std::unique_ptr<TBOOLOption> m_runTimingOpt;
    std::unique_ptr<TBOOLOption> m_runIntegratedPnr;
    std::unique_ptr<TBOOLOption> m_runSkedra;
    std::unique_ptr<TBOOLOption> m_enableAmbrett;
    std::unique_ptr<TIntOption> m_autodissolveLimit;
    std::unique_ptr<TIntOption> m_asicAutodissolveLimit;

private:
    void CreateOptions();
    // " 1", " 2", ... for each pass that is on; empty when all are on.
    QString PassText() const;
};
