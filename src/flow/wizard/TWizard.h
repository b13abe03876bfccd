#pragma once

#include "app/gui_util/TExpPropSheet.h"
#include "app/gui_util/WindowMessages.h"

#include <QPointer>
#include <optional>

class TDeviceSettings;
class TFileInWiz;
class TFlowBar;
class TFlowPage;
class TG3Write;
class TOptions;

// The "Synthesis Wizard": the flow bar's own pages for the settings a run
// needs (the device, the input files, the global constraints when the
// constraint editor offers them, the output file) over a copy of the
// options. On Finish the flow bar runs the flow once the wizard has closed
// and its caller took the copy.
class TWizard : public TExpPropSheet {
    Q_OBJECT
public:
    static const QString kCaption;

    // fullFlow: every technology is offered, the ASIC ones too. options: the
    // copy the pages edit (not owned; it outlives the wizard).
    TWizard(bool fullFlow, TOptions& options, QWidget* parent = nullptr);
    ~TWizard() override;

    void SetFlowBar(TFlowBar* bar) { m_flowBar = bar; }
    // Runs the wizard; kIdWizardFinish when the user pressed Finish. The run
    // it asked for is posted to the flow bar after the wizard has closed,
    // the global constraints applied first.
    int DoModal();

    TDeviceSettings* GetDevicePage() const { return m_device; }
    TFileInWiz* GetInputPage() const { return m_input; }
    // NULL without the constraint editor's step.
    TFlowPage* GetGlobalPage() const { return m_global; }
    TG3Write* GetOutputPage() const { return m_output; }
    bool IsRunRequested() const { return m_run.has_value(); }

protected:
    void OnInitDialog() override;
    // Run Flow from the last page.
    bool event(QEvent* event) override;

private:
    struct TRunRequest {
        WPARAM wParam;
        LPARAM lParam;
    };

    TFileInWiz* m_input;
    TDeviceSettings* m_device;
    TG3Write* m_output;
    TFlowPage* m_global = nullptr;
    QPointer<TFlowBar> m_flowBar;
    std::optional<TRunRequest> m_run;
};
