#include "options/TReportAreaOptions.h"

namespace {

const QString kSection = QStringLiteral("ReportArea");

} // namespace

TReportAreaOptions::TReportAreaOptions()
    : TOptionBaseClass(kSection), m_filename(QStringLiteral("report_area_file")),
      m_cellUsage(QStringLiteral("cell_usage")), m_hierarchy(QStringLiteral("hierarchy")),
      m_leafs(QStringLiteral("all_leafs")) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TReportAreaOptions::TReportAreaOptions(const TReportAreaOptions& other)
    : TOptionBaseClass(kSection), m_filename(QStringLiteral("report_area_file")),
      m_cellUsage(QStringLiteral("cell_usage")), m_hierarchy(QStringLiteral("hierarchy")),
      m_leafs(QStringLiteral("all_leafs")) {
    RegisterOptions();
    CopyFrom(other);
    SetModified(false);
}

void TReportAreaOptions::CopyFrom(const TReportAreaOptions& other) {
    m_filename.SetValue(other.m_filename);
    m_cellUsage = other.m_cellUsage.GetValue();
    m_hierarchy = other.m_hierarchy.GetValue();
    m_leafs = other.m_leafs.GetValue();
}

void TReportAreaOptions::RegisterOptions() {
    AddOption(&m_filename, QStringLiteral("Filename"), 0);
    AddOption(&m_cellUsage, QStringLiteral("CellUsage"), 0);
    AddOption(&m_hierarchy, QStringLiteral("Hierarchy"), 0);
    AddOption(&m_leafs, QStringLiteral("Leafs"), 0);
}

void TReportAreaOptions::SetDefaults(bool) {
    m_filename = QString();
    m_cellUsage = true;
    m_hierarchy = false;
    m_leafs = true;
}
