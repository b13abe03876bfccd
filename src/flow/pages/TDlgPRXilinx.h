#pragma once

#include "flow/pages/TPnrCommandPage.h"

// "Place and Route" of the Physical tab for Xilinx: hands the written
// netlist to the Xilinx tools through the engine's place_and_route, with the
// effort, an optional guide file and user constraint file, the format of the
// back-annotated simulation netlist and bit-stream generation. XC9500 CPLDs
// take none of the FPGA settings.
class TDlgPRXilinx : public TPnrCommandPage {
    Q_OBJECT
public:
    explicit TDlgPRXilinx(TOptions* options, QWidget* parent = nullptr);

    bool OnCommand(int id) override;
    QString GetHelpText() const override;

protected:
    QString BuildCommand(const TPnrContext& context) const override;
    void UpdateControls() override;
};
