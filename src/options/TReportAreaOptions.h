/*
 * Declares the area report's options as direct members, so the addresses that RegisterOptions
 * hands to the base stay fixed for the object's life.
 */
#pragma once

#include "options/TBOOLOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

// Section "ReportArea": the area report's settings. Assignment takes every
// value through its setter.
class TReportAreaOptions : public TOptionBaseClass {
public:
    TReportAreaOptions();
    TReportAreaOptions(const TReportAreaOptions& other);
    TReportAreaOptions& operator=(const TReportAreaOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;

    // An option has two names: this one, and the key given in RegisterOptions, here "Filename".
    TStringOption m_filename{QStringLiteral("report_area_file")};
    TBOOLOption m_cellUsage{QStringLiteral("cell_usage")};
    TBOOLOption m_hierarchy{QStringLiteral("hierarchy")};
    TBOOLOption m_leafs{QStringLiteral("all_leafs")};
};
