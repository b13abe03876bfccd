#pragma once

#include "options/TSchematicSettingsProvider.h"

// A settings page of the schematic viewer over its options target: the page
// loads the target's values into its controls when it gets the target, and
// writes them back on OK and on Apply.
class TPropPageBase : public TSchematicSettingsPage {
public:
    using TSchematicSettingsPage::TSchematicSettingsPage;

    void SetOptionsTarget(TSchViewOpts* options) override;
    TSchViewOpts* GetOptionsTarget() const { return m_options; }

    void OnOK() override { ApplyToTarget(); }
    bool OnApply() override { return ApplyToTarget(); }

protected:
    // Both do nothing but answer TRUE without a target.
    virtual bool LoadFromTarget() = 0;
    virtual bool ApplyToTarget() = 0;
    // A control the user changed marks the page modified; loading does not.
    void OnSettingChanged();

private:
    TSchViewOpts* m_options = nullptr;
    bool m_loading = false;
};
