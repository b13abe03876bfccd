#include "flow/pages/TOutputFormatPage.h"

#include "options/TFormatOptions.h"

TOutputFormatPage::TOutputFormatPage(const QString& title, TFormatOptions* group, QWidget* parent)
    : TFlowPage(title, parent), m_group(group) {}

bool TOutputFormatPage::ApplyToEngine(bool force) {
    return !m_group || m_group->ApplyToEngine(force);
}
