#pragma once

#include "flow/pages/TInputFormatPage.h"

class TFileOptions;

// "Verilog Options" of the Input tab: the Verilog reader's top module,
// parameters and case-statement directives.
class TVerilogIn : public TInputFormatPage {
    Q_OBJECT
public:
    explicit TVerilogIn(TFileOptions* options, QWidget* parent = nullptr);
};
