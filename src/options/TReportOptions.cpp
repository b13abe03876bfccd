#include "options/TReportOptions.h"

#include "options/OptionText.h"

namespace {

const QString kSection = QStringLiteral("Report Opts");

} // namespace

TReportOptions::TReportOptions() : TOptionBaseClass(kSection) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TReportOptions::TReportOptions(const TReportOptions& other) : TOptionBaseClass(kSection) {
    CreateOptions();
    CopyFrom(other);
    SetModified(false);
}

void TReportOptions::CreateOptions() {
    m_wireTable.SetSkipWhenEmpty(true);
    m_wireTree = std::make_unique<TEnumOption>(
        QStringLiteral("wire_tree"),
        QStringList{QStringLiteral("minimum"), QStringLiteral("maximum"), QStringLiteral("both")});
    m_pathDetail = std::make_unique<TEnumOption>(
        QStringLiteral("report_delay_detail"), QStringList{QStringLiteral("full"), QStringLiteral("short")});
    RegisterOptions();
}

void TReportOptions::CopyFrom(const TReportOptions& other) {
    static constexpr TStringOption TReportOptions::*kTexts[] = {
        &TReportOptions::m_wireTable,    &TReportOptions::m_fromPaths,       &TReportOptions::m_toPaths,
        &TReportOptions::m_throughPaths, &TReportOptions::m_notThroughPaths, &TReportOptions::m_pathNumbers,
        &TReportOptions::m_reportFile};
    static constexpr TBOOLOption TReportOptions::*kSwitches[] = {&TReportOptions::m_clockDelayInInputDelay,
                                                                 &TReportOptions::m_noInternTerminal,
                                                                 &TReportOptions::m_noIoTerminal,
                                                                 &TReportOptions::m_reportInput,
                                                                 &TReportOptions::m_reportNet,
                                                                 &TReportOptions::m_showClock,
                                                                 &TReportOptions::m_sortByDelay,
                                                                 &TReportOptions::m_showSchematic};
    m_pathDetail->SetIndex(other.m_pathDetail->GetIndex());
    m_wireTree->SetIndex(other.m_wireTree->GetIndex());
    m_maxSlack.SetText(other.m_maxSlack);
    m_maxArrival.SetText(other.m_maxArrival);
    for (TStringOption TReportOptions::*text : kTexts)
        (this->*text).SetValue(other.*text);
    for (TBOOLOption TReportOptions::*option : kSwitches)
        this->*option = (other.*option).GetValue();
}

void TReportOptions::RegisterOptions() {
    AddOption(m_pathDetail.get(), QStringLiteral("Path Detail"), 0);
    AddOption(m_wireTree.get(), QStringLiteral("Wire Tree"), 0);
    AddOption(&m_maxSlack, QStringLiteral("Max Slack"), 0);
    AddOption(&m_maxArrival, QStringLiteral("Max Arr"), 0);
    AddOption(&m_wireTable, QStringLiteral("Wire Table"), 0);
    AddOption(&m_fromPaths, QStringLiteral("From Paths"), 0);
    AddOption(&m_toPaths, QStringLiteral("To Paths "), 0);
    AddOption(&m_throughPaths, QStringLiteral("Through Paths"), 0);
    AddOption(&m_notThroughPaths, QStringLiteral("Not Through Paths"), 0);
    AddOption(&m_pathNumbers, QStringLiteral("Path Numbers"), 0);
    AddOption(&m_clockDelayInInputDelay, QStringLiteral("CD in ID"), 0);
    AddOption(&m_noInternTerminal, QStringLiteral("No Intern Terminal"), 0);
    AddOption(&m_noIoTerminal, QStringLiteral("No IO Terminal"), 0);
    AddOption(&m_reportInput, QStringLiteral("Report Input"), 0);
    AddOption(&m_reportNet, QStringLiteral("Report Net"), 0);
    AddOption(&m_showClock, QStringLiteral("Show Clock"), 0);
    AddOption(&m_sortByDelay, QStringLiteral("Sort by Delay"), 0);
    AddOption(&m_showSchematic, QStringLiteral("Show Schematic"), 0);
    AddOption(&m_reportFile, QStringLiteral("Report File"), 0);
}

void TReportOptions::SetDefaults(bool) {
    m_pathDetail->SetIndex(0);
    m_wireTree->SetIndex(0);
    m_maxSlack = 0.0;
    m_maxArrival = 0.0;
    m_wireTable = QString();
    m_fromPaths = QString();
    m_toPaths = QString();
    m_throughPaths = QString();
    m_notThroughPaths = QString();
    m_pathNumbers = QStringLiteral("1");
    for (TBOOLOption* option : {&m_clockDelayInInputDelay, &m_noInternTerminal, &m_noIoTerminal,
                                &m_reportInput, &m_reportNet, &m_sortByDelay})
        *option = false;
    m_showClock = true;
    m_reportFile = QString();
}

bool TReportOptions::ValidateNumbers() {
    return m_maxSlack.Validate() && m_maxArrival.Validate();
}
