#pragma once

#include "options/TBOOLOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

// Section "ReportArea": the area report's settings.
class TReportAreaOptions : public TOptionBaseClass {
public:
    TReportAreaOptions();
    TReportAreaOptions(const TReportAreaOptions& other);
    TReportAreaOptions& operator=(const TReportAreaOptions& other) {
        CopyFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    void SetDefaults(bool flag) override;
    void CopyFrom(const TReportAreaOptions& other);

    TStringOption m_filename;
    TBOOLOption m_cellUsage;
    TBOOLOption m_hierarchy;
    TBOOLOption m_leafs;
};
