#pragma once

#include "flow/base/TFlowPage.h"
#include "flow/pages/HierSelection.h"

class QComboBox;
class QSlider;
class TDBHierCtrl;
class TG3OptTiming;
class TOptions;

// "Optimize" of the Optimize tab: a view picked in the hierarchy, the target
// technology, goal, effort and hierarchy handling; with timing optimization on,
// the twin "Optimize Timing" page's line follows the optimize line.
class TG3Optimize : public TFlowPage {
    Q_OBJECT
public:
    TG3Optimize(TOptions* options, TG3OptTiming* twin, QWidget* parent = nullptr);

    // Selects the content the twin picked, without echoing it back.
    void SelectFromTwin(const TDalContentBase* content);

    bool OnSetActive() override;
    bool LoadFromOptions() override { return IsCreated(); }
    bool ApplyPage() override { return true; }
    bool CanRunPage() override { return m_selection.runnable; }
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    bool ApplyToEngine(bool force) override;
    bool GetCommands(QStringList& out) override;
    void OnBeforeCommands() override;
    void OnAfterCommands() override;
    QString GetHelpText() const override;

    TDBHierCtrl* GetHierarchy() const { return m_hierarchy; }
    QComboBox* GetTargetCombo() const { return m_target; }
    QSlider* GetEffortSlider() const { return m_effort; }
    const QString& GetDesignPath() const { return m_selection.path; }
    void Refresh();

protected:
    bool OnInitDialog() override;

private:
    void BuildControls();
    void OnSelectionChanged();
    void OnEffortChosen();
    void OnTargetChosen(int index);

    TOptions* m_options;
    TDBHierCtrl* m_hierarchy = nullptr;
    QComboBox* m_target = nullptr;
    QSlider* m_effort = nullptr;
    HierPicker m_picker;
    HierSelection m_selection;
    bool m_twinSelection = false;
    TG3OptTiming* m_twin;
};
