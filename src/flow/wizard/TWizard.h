#pragma once

#include "app/gui_util/TExpPropSheet.h"
#include "app/gui_util/WindowMessages.h"

#include <QPointer>
#include <optional>

class TDeviceSettings;
class TFlowBar;
class TOptions;
class TWizardFilesPage;
class TWizardOutputPage;

// The "Synthesis Wizard": a wizard over a copy of the options that walks a
// new user through the settings a run needs (the device, the input files,
// the output file) and, on Finish, has the flow bar run the flow once the
// wizard has closed and its caller took the copy.
class TWizard : public TExpPropSheet {
    Q_OBJECT
public:
    static const QString kCaption;

    // fullFlow: every technology is offered, the ASIC ones too.
    explicit TWizard(bool fullFlow, QWidget* parent = nullptr);
    ~TWizard() override;

    void SetFlowBar(TFlowBar* bar) { m_flowBar = bar; }
    // The copy the pages edit (not owned).
    void SetOptions(TOptions* options);
    // Runs the wizard; kIdWizardFinish when the user pressed Finish. The run
    // it asked for is posted to the flow bar after the wizard has closed.
    int DoModal();

    TDeviceSettings* GetDevicePage() const { return m_device; }
    TWizardFilesPage* GetInputPage() const { return m_input; }
    TWizardOutputPage* GetOutputPage() const { return m_output; }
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

    TWizardFilesPage* m_input;
    TDeviceSettings* m_device;
    TWizardOutputPage* m_output;
    QPointer<TFlowBar> m_flowBar;
    std::optional<TRunRequest> m_run;
};
