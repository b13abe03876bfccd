/*
 * Runs the refresh and store steps of a page and remembers whether it was ever shown; a page never
 * shown has nothing to store, so OnApply succeeds without calling StorePage.
 */
#include "constraints/pages/TGuiPropPageBase.h"

TGuiPropPageBase::TGuiPropPageBase(int templateId, const QString& title, QWidget* parent)
    : TFlowPage(title, parent), m_templateId(templateId) {}

bool TGuiPropPageBase::ApplyToEngine(bool) {
    return true;
}

bool TGuiPropPageBase::OnApply() {
    return !m_windowCreated || StorePage();
}

void TGuiPropPageBase::setVisible(bool visible) {
    // Hiding leaves the flag set, so edits are still stored after the user moves to another tab.
    if (visible)
        m_windowCreated = true;
    TFlowPage::setVisible(visible);
}

void TGuiPropPageBase::showEvent(QShowEvent* event) {
    m_windowCreated = true;
    TFlowPage::showEvent(event);
}

bool TGuiPropPageBase::OnInitDialog() {
    if (TFlowPage::OnInitDialog())
        RefreshPage();
    return true;
}
