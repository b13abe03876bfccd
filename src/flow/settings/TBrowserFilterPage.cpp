/*
 * Wraps the browser filter dialog as a property page. A click in its list marks the page as
 * modified, and both OK and Apply hand the work to the dialog's own Apply.
 */
#include "flow/settings/TBrowserFilterPage.h"

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/WindowMessages.h"
#include "design/browser/TDlgBrowserFilter.h"

#include <QListWidget>
#include <QVBoxLayout>

TBrowserFilterPage::TBrowserFilterPage(QWidget* parent)
    : TPropertyPage(TDlgBrowserFilter::kTitle, parent), m_filter(new TDlgBrowserFilter(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_filter);
    connect(m_filter->GetList(), &QListWidget::itemClicked, this, [this] { SetModified(true); });
}

// Sends no frame message: TFlowDialogs::RunSettings sends it once the sheet has been accepted.
void TBrowserFilterPage::OnOK() {
    m_filter->Apply();
}

bool TBrowserFilterPage::OnApply() {
    m_filter->Apply();
    // The sheet stays open after Apply, so the message must go out now. Without a command host the
    // filters are still applied.
    if (TCommandHost* host = GetCommandHost())
        host->SendFrameMessage(hvr_msg::kSettingsApplied, 0, 0);
    return true;
}
