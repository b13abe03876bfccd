#pragma once

#include "flow/base/TFlowPage.h"

class QComboBox;
class QMenu;
class QPoint;
class QLabel;
class QSlider;
class TDeviceSettingsCtrl;
class TFileListBox;
class TOptions;

class TWorkingDirectoryRow;

// "Active Review", the page of the Quick Setup tab: the whole flow from one
// page. Source files, technology with device, speed grade and package, clock
// frequency, effort, output file and integrated place and route edit the
// project's options in place; Run Flow hands over to the bar.
class TActiveReview : public TFlowPage {
    Q_OBJECT
public:
    // fullMode: ASIC technologies are offered too.
    TActiveReview(TOptions* options, bool fullMode, QWidget* parent = nullptr);

    bool LoadFromOptions() override { return true; }
    bool ApplyPage() override;
    bool ApplyToEngine(bool) override { return true; }
    bool HasApplyButton(int) override { return false; }
    bool HasRunFlowButton(int) override { return true; }
    bool OnSetActive() override;
    bool OnCommand(int id) override;
    void OnRunFlowButton() override;
    QString GetHelpText() const override;
    // The bar resets the global constraints: the frequency goes.
    void ResetClock();

    // The file list's menu for the point (global coordinates): "&Add Input
    // File", then the file's own menu.
    void AddFileMenuItems(QMenu* menu, const QPoint& globalPoint);

    TFileListBox* GetFileList() const { return m_fileList; }
    TDeviceSettingsCtrl* GetTechnologyTree() const { return m_tree; }
    QComboBox* GetPartCombo() const { return m_partCombo; }
    QComboBox* GetSpeedCombo() const { return m_speedCombo; }
    QComboBox* GetPackageCombo() const { return m_packageCombo; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildControls();
    QComboBox* AddDeviceCombo(class QVBoxLayout* layout, const QString& label, QLabel*& labelOut);
    void OnTechnologyChanged();
    void OnTreeSelection();
    void ApplyDefaultSelection(const QString& manufacturer, const QString& family);
    void OnDeviceChoice(bool partChanged);
    void UpdatePnrChecks();
    void ShowDeviceCombos();
    void OnSelectFiles();
    void OnFrequencyEdited();
    void OnEffortChanged(int position);
    void StoreOutputFile();
    void ShowHeldDevice();
    // The technology and device the options hold, as one text.
    QString DeviceText() const;
    void RememberShownDevice();

    TOptions* m_options;
    bool m_fullMode;
    TFileListBox* m_fileList = nullptr;
    TWorkingDirectoryRow* m_workingDirectory = nullptr;
    TDeviceSettingsCtrl* m_tree = nullptr;
    QComboBox* m_partCombo = nullptr;
    QComboBox* m_speedCombo = nullptr;
    QComboBox* m_packageCombo = nullptr;
    QLabel* m_partLabel = nullptr;
    QLabel* m_speedLabel = nullptr;
    QLabel* m_packageLabel = nullptr;
    QLineEdit* m_outputEdit = nullptr;
    QSlider* m_effort = nullptr;
    QString m_outputText;
    // The typed output name already set (or refused) in this Run Flow press.
    QString m_outputTried;
    QString m_wireLoad;
    bool m_userEdit = false;
    // The device as the page last left it; empty before the first showing.
    QString m_shownDevice;
    bool m_outputTyped = false;
    bool m_quietTree = false;
};
