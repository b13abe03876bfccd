#pragma once

#include "flow/pages/TPnrCommandPage.h"

// "Quartus" of the Physical tab: hands the written netlist to Quartus
// through the engine's place_and_route, with the format of the
// back-annotated simulation netlist.
class TDlgPRQuartus : public TPnrCommandPage {
    Q_OBJECT
public:
    explicit TDlgPRQuartus(TOptions* options, QWidget* parent = nullptr);

    QString GetHelpText() const override;

protected:
    bool OnInitDialog() override;
    QString BuildCommand(const TPnrContext& context) const override;
    void UpdateControls() override;
};
