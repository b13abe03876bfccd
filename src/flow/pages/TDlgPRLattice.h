#pragma once

#include "flow/pages/TPnrCommandPage.h"

// "Lattice" of the Physical tab: hands the written netlist to the Lattice
// place and route through the engine's place_and_route. The flow runs its
// command after synthesis when integrated place and route is on.
class TDlgPRLattice : public TPnrCommandPage {
    Q_OBJECT
public:
    explicit TDlgPRLattice(TOptions* options, QWidget* parent = nullptr);

    QString GetHelpText() const override;

protected:
    bool OnInitDialog() override;
    QString BuildCommand(const TPnrContext& context) const override;
    void UpdateControls() override;
};
