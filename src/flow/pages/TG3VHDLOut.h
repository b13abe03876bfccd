#pragma once

#include "flow/pages/TOutputFormatPage.h"

class TVHDLOutOptions;

// "VHDL Out Options": the types the VHDL writer uses for bits and vectors,
// VHDL 87, and whether buses are written as vectors.
class TG3VHDLOut : public TOutputFormatPage {
    Q_OBJECT
public:
    explicit TG3VHDLOut(TVHDLOutOptions* group, QWidget* parent = nullptr);
};
