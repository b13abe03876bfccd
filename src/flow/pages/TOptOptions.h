#pragma once

#include "flow/base/TFlowPage.h"

class QSpinBox;
class TIntOption;
class TOptions;

// "Advanced Settings" of the Optimize tab: run-time, module-generation and
// device settings that reach the engine only as variables.
class TOptOptions : public TFlowPage {
    Q_OBJECT
public:
    explicit TOptOptions(TOptions* options, QWidget* parent = nullptr);

    bool OnSetActive() override;
    bool LoadFromOptions() override { return true; }
    bool ApplyPage() override { return true; }
    bool ApplyToEngine(bool force) override;
    QString GetHelpText() const override;
    // The dissolve limit of the current technology kind; the module
    // generation choices only while it is on.
    void Refresh();

private:
    QSpinBox* AddLimit(int id, TIntOption* option);

    TOptions* m_options;
};
