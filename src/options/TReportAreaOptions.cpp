/*
 * Registers the area report's four settings, fills them with defaults or with another object's
 * values, and then clears the modified mark.
 */
#include "options/TReportAreaOptions.h"

namespace {

const QString kSection = QStringLiteral("ReportArea");

} // namespace

TReportAreaOptions::TReportAreaOptions() : TOptionBaseClass(kSection, TCopyRule::Value) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TReportAreaOptions::TReportAreaOptions(const TReportAreaOptions& other)
    : TOptionBaseClass(kSection, TCopyRule::Value) {
    // Registration comes first: the base starts from the section name alone, so nothing of other's
    // set is taken over.
    RegisterOptions();
    AssignFrom(other);
    SetModified(false);
}

void TReportAreaOptions::RegisterOptions() {
    AddOption(&m_filename, QStringLiteral("Filename"), 0, QString());
    AddOption(&m_cellUsage, QStringLiteral("CellUsage"), 0, true);
    AddOption(&m_hierarchy, QStringLiteral("Hierarchy"), 0, false);
    AddOption(&m_leafs, QStringLiteral("Leafs"), 0, true);
}
