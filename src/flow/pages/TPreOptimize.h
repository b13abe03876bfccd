#pragma once

#include "flow/base/TFlowPage.h"
#include "flow/pages/HierSelection.h"

class TDBHierCtrl;
class TPreOptOptions;

// "Pre-Optimize" of the Input tab: one design picked in the hierarchy and
// the switches of the two pre_optimize lines. The Input Files page asks it
// for the same lines for the whole design when pre-optimization follows a read.
class TPreOptimize : public TFlowPage {
    Q_OBJECT
public:
    explicit TPreOptimize(TPreOptOptions* options, QWidget* parent = nullptr);

    bool LoadFromOptions() override { return IsCreated(); }
    bool ApplyPage() override { return true; }
    // Only a view can be pre-optimized.
    bool CanRunPage() override { return m_runnable; }
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    bool ApplyToEngine(bool force) override;
    bool GetCommands(QStringList& out) override;
    void OnBeforeCommands() override {}
    void OnAfterCommands() override;
    QString GetHelpText() const override;

    // Appends both lines; wholeDesign leaves out the design path.
    bool BuildCommands(QStringList& out, bool wholeDesign) const;
    // Replaces out with the first or the second line.
    bool BuildCommand(QStringList& out, bool wholeDesign, bool first) const;

    TDBHierCtrl* GetHierarchy() const { return m_hierarchy; }
    const QString& GetDesignPath() const { return m_path; }

protected:
    bool OnInitDialog() override;

private:
    void OnSelectionChanged();

    TPreOptOptions* m_options;
    HierPicker m_picker;
    TDBHierCtrl* m_hierarchy = nullptr;
    QString m_path;
    bool m_runnable = false;
};
