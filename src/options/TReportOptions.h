/*
 * Declares the timing report's options, most of them direct members whose names are fixed here.
 * The two choice lists are owned through pointers and are built in CreateOptions, which both
 * constructors call before anything else uses them.
 */
#pragma once

#include "options/TBOOLOption.h"
#include "options/TDoubleAsStringOption.h"
#include "options/TEnumOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

#include <memory>

// Section "Report Opts": the timing report's settings. Assignment takes
// every value through its setter.
class TReportOptions : public TOptionBaseClass {
public:
    TReportOptions();
    TReportOptions(const TReportOptions& other);
    TReportOptions& operator=(const TReportOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    // Both thresholds empty or numbers; the first that is not is reported.
    bool ValidateNumbers();

    // Null until CreateOptions has run. The object owns it, while the base is given only the raw
    // pointer.
    std::unique_ptr<TEnumOption> m_pathDetail;
    std::unique_ptr<TEnumOption> m_wireTree;
    // The thresholds are kept as text, which is why their defaults are the text "0" and why they
    // have a check of their own.
    TDoubleAsStringOption m_maxSlack{QStringLiteral("report_delay_slack_threshold")};
    TDoubleAsStringOption m_maxArrival{QStringLiteral("report_delay_arrival_threshold")};
    TStringOption m_wireTable{QStringLiteral("wire_table")};
    TStringOption m_fromPaths{QStringLiteral("crit_paths_from")};
    TStringOption m_toPaths{QStringLiteral("crit_paths_to")};
    TStringOption m_throughPaths{QStringLiteral("crit_paths_thru")};
    TStringOption m_notThroughPaths{QStringLiteral("crit_paths_not_thru")};
    TStringOption m_pathNumbers{QStringLiteral("num_crit_paths")};
    TBOOLOption m_clockDelayInInputDelay{QStringLiteral("propagate_clock_delay")};
    TBOOLOption m_noInternTerminal{QStringLiteral("crit_path_no_int_terminals")};
    TBOOLOption m_noIoTerminal{QStringLiteral("crit_path_no_io_terminals")};
    TBOOLOption m_reportInput{QStringLiteral("crit_path_report_input_pins")};
    TBOOLOption m_reportNet{QStringLiteral("crit_path_report_input_nets")};
    TBOOLOption m_showClock{QStringLiteral("clock_frequency")};
    TBOOLOption m_sortByDelay{QStringLiteral("crit_path_longest")};
    TStringOption m_reportFile{QStringLiteral("crit_path_rpt")};
    TBOOLOption m_showSchematic;

private:
    // Called once from each constructor; it ends by calling RegisterOptions, so a constructor must
    // not register again.
    void CreateOptions();
};
