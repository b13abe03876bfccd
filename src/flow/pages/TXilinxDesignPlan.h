#pragma once

#include "flow/pages/TPnrCommandPage.h"

// "Design Planning" of the Physical tab for Xilinx: opens the vendor's
// design planner on the written netlist through the engine's floorplan.
class TXilinxDesignPlan : public TPnrCommandPage {
    Q_OBJECT
public:
    explicit TXilinxDesignPlan(TOptions* options, QWidget* parent = nullptr);

    bool GetRunButton(int style, QString& caption, int& commandId) override;
    QString GetHelpText() const override;

protected:
    QString BuildCommand(const TPnrContext& context) const override;
};
