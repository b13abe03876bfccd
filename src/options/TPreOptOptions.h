#pragma once

#include "options/TBOOLOption.h"
#include "options/TOptionBaseClass.h"

// Section "PreOpt": the pre-optimization page's switches; no engine variables.
class TPreOptOptions : public TOptionBaseClass {
public:
    TPreOptOptions();
    TPreOptOptions(const TPreOptOptions& other);
    // Copies every option whole, modified flags included.
    TPreOptOptions& operator=(const TPreOptOptions& other);

    void RegisterOptions() override;
    void SetDefaults(bool flag) override;

    TBOOLOption m_shareCommon;
    TBOOLOption m_removeUnused;
    TBOOLOption m_extract;
    TBOOLOption m_wideOpt;
    TBOOLOption m_singleLevel;
    TBOOLOption m_boundary;
};
