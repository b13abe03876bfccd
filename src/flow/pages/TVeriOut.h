#pragma once

#include "flow/pages/TOutputFormatPage.h"

class TVerilogOutOptions;

// "Verilog Out Options": whether buses are written as vectors.
class TVeriOut : public TOutputFormatPage {
    Q_OBJECT
public:
    explicit TVeriOut(TVerilogOutOptions* group, QWidget* parent = nullptr);
};
