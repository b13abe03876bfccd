#pragma once

#include "options/TBOOLOption.h"
#include "options/TOptionBaseClass.h"

// Section "PreOpt": the pre-optimization page's switches; no engine
// variables. Assignment copies every switch whole, modified flags included.
class TPreOptOptions : public TOptionBaseClass {
public:
    TPreOptOptions();
    TPreOptOptions(const TPreOptOptions& other);
    TPreOptOptions& operator=(const TPreOptOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;

    TBOOLOption m_shareCommon;
    TBOOLOption m_removeUnused;
    TBOOLOption m_extract;
    TBOOLOption m_wideOpt;
    TBOOLOption m_singleLevel;
    TBOOLOption m_boundary;
};
