#pragma once

#include "flow/pages/TInputFormatPage.h"

class TFileOptions;

// "EDIF Options" of the Input tab: the design an EDIF netlist is read as.
class TEdifIn : public TInputFormatPage {
    Q_OBJECT
public:
    explicit TEdifIn(TFileOptions* options, QWidget* parent = nullptr);
};
