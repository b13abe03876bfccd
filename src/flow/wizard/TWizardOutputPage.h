#pragma once

#include "flow/base/TFlowPage.h"

class QLineEdit;
class QToolButton;
class TOptions;

// "Output File", the synthesis wizard's last page: the netlist the run
// writes, derived from the input files until the user names another. Finish
// asks the wizard to run the flow.
class TWizardOutputPage : public TFlowPage {
    Q_OBJECT
public:
    explicit TWizardOutputPage(QWidget* parent = nullptr);

    void SetOptions(TOptions* options) { m_options = options; }
    bool LoadFromOptions() override;
    bool ApplyPage() override;
    bool ApplyToEngine(bool) override { return true; }
    QString GetHelpText() const override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // Message Run Flow (wParam 1: no flow-bar page applies) to the wizard.
    bool OnWizardFinish() override;

    QLineEdit* GetOutputEdit() const { return m_output; }
    QToolButton* GetBrowseButton() const { return m_browse; }

private:
    void OnBrowse();

    TOptions* m_options = nullptr;
    QLineEdit* m_output;
    QToolButton* m_browse;
    bool m_typed = false;
};
