#pragma once

#include "options/TBOOLOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

// Section "Lattice Pnr".
class TLatticePnrOptions : public TOptionBaseClass {
public:
    TLatticePnrOptions();
    TLatticePnrOptions(const TLatticePnrOptions& other);
    TLatticePnrOptions& operator=(const TLatticePnrOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    // With keepPaths the two user-wide paths stay as they are.
    void SetDefaults(bool keepPaths) override;
    void SetSimulationFormatFromDesign(int) {}

    TBOOLOption m_runDesignDirect;
    TBOOLOption m_runDesignDirectGui;
    TStringOption m_execPath{QStringLiteral("lattice_exec_path")};
    TStringOption m_envVariable;
};

// The place-and-route groups copy their options whole on assignment, except
// the two user-wide paths, which go through their setter; RegisterPnrPaths
// adds those two entries.
void RegisterPnrPaths(TOptionBaseClass& group, TStringOption& execPath, TStringOption& envVariable);
// The built-in paths: "Env Variable" := the template, "Exec Path" := its
// expansion.
void SetPnrPathDefaults(TStringOption& execPath, TStringOption& envVariable, const QString& pathTemplate);
