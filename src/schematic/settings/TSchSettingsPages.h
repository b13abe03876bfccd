#pragma once

#include "options/TSchematicSettingsProvider.h"

// The schematic viewer's pages of the Options sheet: "General", "Display"
// and "Colors", installed as the sheet's provider at start-up.
class TSchSettingsPages : public TSchematicSettingsProvider {
public:
    static void Install();

    void AddSchematicSettingsTitles(QStringList& titles) override;
    // Titled as given when there is a title for each of the widget's pages,
    // else with their own titles.
    void AddSchematicSettingsPages(const QStringList& titles, QList<TSchematicSettingsPage*>& pages) override;
};
