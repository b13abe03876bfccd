/*
 * Holds the options as direct members whose addresses RegisterOptions hands to the base class;
 * copying therefore goes through AssignFrom, and each object keeps its own registrations.
 */
#pragma once

#include "options/TBOOLOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

// Section "Elab": the elaboration page's settings; no engine variables.
class TElabOptions : public TOptionBaseClass {
public:
    TElabOptions();
    TElabOptions(const TElabOptions& other);
    TElabOptions& operator=(const TElabOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;

    TStringOption m_generics;
    TStringOption m_params;
    TStringOption m_workLib;
    TBOOLOption m_topOnly;
};
