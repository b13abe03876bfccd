#pragma once

#include "flow/base/TFlowPage.h"

class TFormatOptions;

// A page of the Output tab that edits the settings of one netlist writer in
// place. The settings reach the engine as variable assignments: the page has
// Apply, no commands of its own, and leaves loading to its activation.
class TOutputFormatPage : public TFlowPage {
    Q_OBJECT
public:
    TOutputFormatPage(const QString& title, TFormatOptions* group, QWidget* parent = nullptr);

    bool LoadFromOptions() override { return true; }
    bool ApplyPage() override { return true; }
    bool ApplyToEngine(bool force) override;

protected:
    TFormatOptions* Group() const { return m_group; }

private:
    TFormatOptions* m_group;
};
