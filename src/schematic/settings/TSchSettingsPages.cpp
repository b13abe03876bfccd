/*
 * Supplies the Options sheet with three schematic pages, each titled either by the caller or by
 * its own class. Titles and pages are appended in the same order, so titles[0] to titles[2] belong
 * to the pages in turn.
 */
#include "schematic/settings/TSchSettingsPages.h"

#include "schematic/settings/TNlviewPropPage.h"
#include "schematic/settings/TNlviewPropPage2.h"
#include "schematic/settings/TNlviewPropPage3.h"
#include "widgets/schematic/SchematicWidget.h"

void TSchSettingsPages::Install() {
    // Static, so the pointer given to the provider stays valid after this call returns.
    static TSchSettingsPages pages;
    TSchematicSettingsProvider::Install(&pages);
}

void TSchSettingsPages::AddSchematicSettingsTitles(QStringList& titles) {
    titles << TNlviewPropPage::kTitle << TNlviewPropPage2::kTitle << TNlviewPropPage3::kTitle;
}

void TSchSettingsPages::AddSchematicSettingsPages(const QStringList& titles,
                                                  QList<TSchematicSettingsPage*>& pages) {
    // Any other number of titles, none included, makes all three pages fall back to their own.
    const bool titled = titles.size() == schematic::SchematicWidget::GetNumberOfPropertyPages();
    pages.append(titled ? new TNlviewPropPage(titles[0]) : new TNlviewPropPage);
    pages.append(titled ? new TNlviewPropPage2(titles[1]) : new TNlviewPropPage2);
    pages.append(titled ? new TNlviewPropPage3(titles[2]) : new TNlviewPropPage3);
}
