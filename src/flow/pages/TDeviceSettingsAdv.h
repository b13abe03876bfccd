#pragma once

#include "flow/pages/TDeviceSettingsBase.h"

class QListWidget;

// "Advanced Settings" of the Technology tab: inside "Synthesis Switches" the
// mapping switches, fan-out and load limits of the technology's form and
// the technology's gates that mapping may be told to avoid.
class TDeviceSettingsAdv : public TDeviceSettingsBase {
    Q_OBJECT
public:
    explicit TDeviceSettingsAdv(bool asicAllowed, QWidget* parent = nullptr);

    void HideDynamicControls() override;
    void GetControlsForForm(int form, TFormControls& out) override;
    void SaveListState() override;
    int UpdateTechnology(const QString& manufacturer, const QString& family, bool force) override;
    void OnTechnologyChanged(int kind) override;
    bool HasExcludeGates() override;

    QListWidget* GetExcludeList() const { return m_excludeList; }

protected:
    void BindControls() override;
    void DoDataExchange(bool save) override;

private:
    void BuildControls();
    void ClearExcludedGates();

    QListWidget* m_excludeList = nullptr;
    bool m_listHadEntries = false;
};
