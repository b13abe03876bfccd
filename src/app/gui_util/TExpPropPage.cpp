/*
 * Passes the title before the layout, because a wizard's layout measures it.
 */
#include "app/gui_util/TExpPropPage.h"

#include "app/gui_util/TExpPropSheet.h"

bool TExpPropPage::OnSetActive() {
    if (m_sheet) {
        m_sheet->SetPageTitle(GetHelpText());
        m_sheet->UpdateLayout();
    }
    return true;
}
