/*
 * Builds, registers and checks the timing report's settings. CreateOptions makes the two choice
 * lists, sets up the wire table option and then registers everything, so both constructors need
 * only that one call before they fill in values. ValidateNumbers is a separate step that the
 * caller runs on the two thresholds.
 */
#include "options/TReportOptions.h"

namespace {

const QString kSection = QStringLiteral("Report Opts");

} // namespace

TReportOptions::TReportOptions() : TOptionBaseClass(kSection, TCopyRule::Value) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TReportOptions::TReportOptions(const TReportOptions& other) : TOptionBaseClass(kSection, TCopyRule::Value) {
    CreateOptions();
    // Takes the place of SetDefaults here: the values come from other, and the mark is cleared
    // afterwards so that the copy starts unmodified.
    AssignFrom(other);
    SetModified(false);
}

void TReportOptions::CreateOptions() {
    m_wireTable.SetSkipWhenEmpty(true);
    // The two lists are built before RegisterOptions runs, since it passes their raw pointers on
    // and they are null until now.
    m_wireTree = std::make_unique<TEnumOption>(
        QStringLiteral("wire_tree"),
        QStringList{QStringLiteral("minimum"), QStringLiteral("maximum"), QStringLiteral("both")});
    m_pathDetail = std::make_unique<TEnumOption>(
        QStringLiteral("report_delay_detail"), QStringList{QStringLiteral("full"), QStringLiteral("short")});
    RegisterOptions();
}

void TReportOptions::RegisterOptions() {
    // The last argument is an index into the texts from CreateOptions: 0 is "full" here and
    // "minimum" for the wire tree.
    AddOption(m_pathDetail.get(), QStringLiteral("Path Detail"), 0, 0);
    AddOption(m_wireTree.get(), QStringLiteral("Wire Tree"), 0, 0);
    AddOption(&m_maxSlack, QStringLiteral("Max Slack"), 0, QStringLiteral("0"));
    AddOption(&m_maxArrival, QStringLiteral("Max Arr"), 0, QStringLiteral("0"));
    AddOption(&m_wireTable, QStringLiteral("Wire Table"), 0, QString());
    AddOption(&m_fromPaths, QStringLiteral("From Paths"), 0, QString());
    AddOption(&m_toPaths, QStringLiteral("To Paths "), 0, QString());
    AddOption(&m_throughPaths, QStringLiteral("Through Paths"), 0, QString());
    AddOption(&m_notThroughPaths, QStringLiteral("Not Through Paths"), 0, QString());
    AddOption(&m_pathNumbers, QStringLiteral("Path Numbers"), 0, QStringLiteral("1"));
    AddOption(&m_clockDelayInInputDelay, QStringLiteral("CD in ID"), 0, false);
    AddOption(&m_noInternTerminal, QStringLiteral("No Intern Terminal"), 0, false);
    AddOption(&m_noIoTerminal, QStringLiteral("No IO Terminal"), 0, false);
    AddOption(&m_reportInput, QStringLiteral("Report Input"), 0, false);
    AddOption(&m_reportNet, QStringLiteral("Report Net"), 0, false);
    AddOption(&m_showClock, QStringLiteral("Show Clock"), 0, true);
    AddOption(&m_sortByDelay, QStringLiteral("Sort by Delay"), 0, false);
    AddOption(&m_showSchematic, QStringLiteral("Show Schematic"), 0, false);
    AddOption(&m_reportFile, QStringLiteral("Report File"), 0, QString());
}

bool TReportOptions::ValidateNumbers() {
    // The second check is skipped when the first fails, so one call reports at most one threshold.
    return m_maxSlack.Validate() && m_maxArrival.Validate();
}
