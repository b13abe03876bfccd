#pragma once

#include "app/gui_util/TPropertyPage.h"

class TDlgBrowserFilter;

// The design browser's "Browser View Options" as a page of the Options
// sheet: the filters take effect on OK and on Apply.
class TBrowserFilterPage : public TPropertyPage {
    Q_OBJECT
public:
    explicit TBrowserFilterPage(QWidget* parent = nullptr);

    void OnOK() override;
    // The filters take effect and the open browsers show them at once.
    bool OnApply() override;
    TDlgBrowserFilter* GetFilter() const { return m_filter; }

private:
    TDlgBrowserFilter* m_filter;
};
