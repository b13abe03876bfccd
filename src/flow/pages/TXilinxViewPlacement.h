#pragma once

#include "flow/pages/TPnrCommandPage.h"

// "View Placement" of the Physical tab for Xilinx: shows a placed design
// (NCD file) in the vendor's floor planner through the engine's floorplan.
class TXilinxViewPlacement : public TPnrCommandPage {
    Q_OBJECT
public:
    explicit TXilinxViewPlacement(TOptions* options, QWidget* parent = nullptr);

    bool GetRunButton(int style, QString& caption, int& commandId) override;
    bool OnCommand(int id) override;
    QString GetHelpText() const override;

protected:
    QString BuildCommand(const TPnrContext& context) const override;
    // The file controls only while viewing is on.
    void UpdateControls() override;
};
