#pragma once

#include "flow/pages/TInputFormatPage.h"

class TFileOptions;

// "VHDL Options" of the Input tab: the VHDL reader's top entity, architecture,
// generics and language version.
class TVhdlIn : public TInputFormatPage {
    Q_OBJECT
public:
    explicit TVhdlIn(TFileOptions* options, QWidget* parent = nullptr);
};
