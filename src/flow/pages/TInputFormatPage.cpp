/*
 * Copies option values to the controls and back, then pushes the group to the engine; ApplyPage
 * returns true even when that push fails or there is no group.
 */
#include "flow/pages/TInputFormatPage.h"

#include "options/TOptionBaseClass.h"

#include <QVBoxLayout>

TInputFormatPage::TInputFormatPage(const QString& title, TOptionBaseClass* group, QWidget* parent)
    : TFlowPage(title, parent), m_group(group), m_layout(new QVBoxLayout(Body())) {}

bool TInputFormatPage::LoadFromOptions() {
    if (IsCreated())
        UpdateData(false);
    return true;
}

bool TInputFormatPage::ApplyPage() {
    if (IsCreated())
        UpdateData(true);
    ApplyToEngine(false);
    return true;
}

bool TInputFormatPage::ApplyToEngine(bool force) {
    return m_group && m_group->ApplyToEngine(force);
}
