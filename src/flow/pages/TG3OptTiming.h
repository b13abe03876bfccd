#pragma once

#include "flow/base/TFlowPage.h"
#include "flow/pages/HierSelection.h"

class TDBHierCtrl;
class TG3Optimize;
class TOptions;

// "Optimize Timing" of the Optimize tab: optimize_timing for a view picked in
// its own hierarchy, kept on the same design as its twin "Optimize" page.
class TG3OptTiming : public TFlowPage {
    Q_OBJECT
public:
    explicit TG3OptTiming(TOptions* options, QWidget* parent = nullptr);

    void SetTwin(TG3Optimize* twin) { m_twin = twin; }
    // Selects the content the twin picked, without echoing it back.
    void SelectFromTwin(const TDalContentBase* content);

    bool OnSetActive() override;
    bool LoadFromOptions() override { return IsCreated(); }
    bool ApplyPage() override { return true; }
    bool CanRunPage() override { return m_selection.runnable; }
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    bool ApplyToEngine(bool force) override;
    bool GetCommands(QStringList& out) override;
    void OnAfterCommands() override;
    QString GetHelpText() const override;

    TDBHierCtrl* GetHierarchy() const { return m_hierarchy; }
    const QString& GetDesignPath() const { return m_selection.path; }

protected:
    bool OnInitDialog() override;

private:
    void OnSelectionChanged();

    TOptions* m_options;
    TDBHierCtrl* m_hierarchy = nullptr;
    HierPicker m_picker;
    HierSelection m_selection;
    bool m_twinSelection = false;
    TG3Optimize* m_twin = nullptr;
};
