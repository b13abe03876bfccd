#pragma once

#include "flow/pages/TPnrCommandPage.h"

// "Max+Plus II" of the Physical tab: sets up the MAX+PLUS II project (its
// ACF file) for the written netlist and runs the compiler and its timing
// analysis through the engine's place_and_route.
class TDlgPRAltera : public TPnrCommandPage {
    Q_OBJECT
public:
    explicit TDlgPRAltera(TOptions* options, QWidget* parent = nullptr);

    QString GetHelpText() const override;

protected:
    bool OnInitDialog() override;
    QString BuildCommand(const TPnrContext& context) const override;
    // The ACF switches need the set-up, the GUI and the analysis the run,
    // the analysis kinds the analysis.
    void UpdateControls() override;
};
