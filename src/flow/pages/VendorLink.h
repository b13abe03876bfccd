#pragma once

class QWidget;
class THtmlButton;
class TOptions;

// The vendor link button of the Physical tab's pages: above the page's
// controls, at the right.
THtmlButton* AddVendorLink(QWidget* body);
// The button takes the current technology's catalogue page and logo.
void ShowVendorLink(THtmlButton* link, const TOptions* options);
