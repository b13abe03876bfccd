#pragma once

#include "app/gui_util/TInstalledService.h"
#include "app/gui_util/TPropertyPage.h"

#include <QList>
#include <QStringList>

class TSchViewOpts;

// A settings page of the schematic viewer in the Options sheet: it edits the
// schematic settings of the sheet's option copy.
class TSchematicSettingsPage : public TPropertyPage {
public:
    using TPropertyPage::TPropertyPage;
    virtual void SetOptionsTarget(TSchViewOpts* options) = 0;
};

// How the Options sheet finds the schematic viewer's settings pages: the
// viewer installs its provider at start-up; without one the sheet has none.
class TSchematicSettingsProvider : public TInstalledService<TSchematicSettingsProvider> {
public:
    virtual ~TSchematicSettingsProvider() = default;
    // The titles of the pages ("General", "Display", "Colors").
    virtual void AddSchematicSettingsTitles(QStringList& titles) = 0;
    // One new page per title, titled as given; the caller owns them.
    virtual void AddSchematicSettingsPages(const QStringList& titles,
                                           QList<TSchematicSettingsPage*>& pages) = 0;
};
