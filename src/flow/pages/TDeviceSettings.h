#pragma once

#include "flow/pages/TDeviceSettingsBase.h"

class QComboBox;

// "Technology Settings", the first page of the Technology tab and the
// wizard's device page: the technology's part, speed grade, package and
// wire load, its operating conditions and a few options of its form. A
// chosen part or speed grade brings the technology's default selections.
class TDeviceSettings : public TDeviceSettingsBase {
    Q_OBJECT
public:
    explicit TDeviceSettings(bool asicAllowed, QWidget* parent = nullptr);

    void HideDynamicControls() override;
    int ShowFixedControls(const QList<QWidget*>& group, bool countOnly) override;
    void GetControlsForForm(int form, TFormControls& out) override;
    void SaveListState() override;
    int UpdateTechnology(const QString& manufacturer, const QString& family, bool force) override;
    void OnTechnologyChanged(int kind) override;
    QString GetHelpText() const override;

    QComboBox* GetPartCombo() const { return m_part; }
    QComboBox* GetSpeedCombo() const { return m_speed; }
    QComboBox* GetPackageCombo() const { return m_package; }
    QComboBox* GetWireLoadCombo() const { return m_wireLoad; }
    // How many of the four device lists hold entries.
    int CountFilledCombos() const;
    // Selects the texts in the six lists; a speed grade the list lacks
    // selects "None" where the list has it.
    void SelectComboTexts(const QString& part, const QString& speed, const QString& wireload,
                          const QString& package, const QString& cim, const QString& btw);
    // After a choice of part (partChanged) or of speed grade.
    void ApplyPartDefaults(bool partChanged);
    // "Manual" (manual) or "Auto" clicked.
    void OnGsrMode(bool manual);

protected:
    void BindControls() override;
    void PlaceFixedControls(const QList<QWidget*>& group, int firstRow) override;

private:
    void BuildControls();
    void ApplyDefaultSelection();
    void ResetDeviceIndexes();
    void EnableGlobalSr();

    QComboBox* m_part = nullptr;
    QComboBox* m_speed = nullptr;
    QComboBox* m_package = nullptr;
    QComboBox* m_wireLoad = nullptr;
    QComboBox* m_cim = nullptr;
    QComboBox* m_btw = nullptr;
    int m_filledCombos = 0;
    bool m_firstUpdate = true;
    QString m_lastFamily;
};
