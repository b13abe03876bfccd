#pragma once

#include "flow/base/TFlowPage.h"

class TOptions;

// "Report Area" of the Report tab: the engine's report_area of the present
// design, to the transcript or a file.
class TRepArea : public TFlowPage {
    Q_OBJECT
public:
    explicit TRepArea(TOptions* options, QWidget* parent = nullptr);

    bool LoadFromOptions() override { return true; }
    bool ApplyPage() override { return true; }
    bool ApplyToEngine(bool) override { return true; }
    // Only a view can be reported.
    bool CanRunPage() override;
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    // Refused when the user keeps an existing report file.
    bool GetCommands(QStringList& out) override;
    bool OnCommand(int id) override;
    QString GetHelpText() const override;

private:
    void OnBrowse();

    TOptions* m_options;
};
