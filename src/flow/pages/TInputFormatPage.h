#pragma once

#include "flow/base/TFlowPage.h"

class QVBoxLayout;
class TOptionBaseClass;

// A page of the Input tab that edits the settings of one reader (or the
// state encoding): its controls edit the group's options in place, Apply
// pushes the group to the engine, and the page builds no commands.
class TInputFormatPage : public TFlowPage {
    Q_OBJECT
public:
    // group: the options the page pushes; NULL leaves the page without any.
    TInputFormatPage(const QString& title, TOptionBaseClass* group, QWidget* parent = nullptr);

    bool LoadFromOptions() override;
    // The controls' values, then the group's changed options to the engine.
    bool ApplyPage() override;
    bool ApplyToEngine(bool force) override;

protected:
    QVBoxLayout* Layout() const { return m_layout; }

private:
    TOptionBaseClass* m_group;
    QVBoxLayout* m_layout;
};
