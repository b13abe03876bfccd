/*
 * Places a vendor link button on a page and later fills it from the current device options;
 * AddVendorLink comes first and its result is passed to ShowVendorLink.
 */
#include "flow/pages/VendorLink.h"

#include "flow/base/THtmlButton.h"
#include "options/TDeviceOptions.h"
#include "options/TOptions.h"

#include <QBoxLayout>

THtmlButton* AddVendorLink(QWidget* body) {
    auto* link = new THtmlButton(body);
    // Index 0 puts the link above the controls already there. The body needs its box layout before
    // this call, or the link stays a child without a place in a layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(body->layout()))
        layout->insertWidget(0, link, 0, Qt::AlignRight);
    return link;
}

void ShowVendorLink(THtmlButton* link, const TOptions* options) {
    if (link == nullptr || options == nullptr)
        return;
    QString page;
    QString logo;
    options->GetDeviceOptions().GetVendorPageAndLogo(page, logo);
    link->SetPage(page);
    link->SetCorner(THtmlButton::kTopRight);
    link->SetBitmap(logo);
}
