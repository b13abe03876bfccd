#pragma once

#include "flow/pages/TOutputFormatPage.h"

class TSDFOutOptions;

// "SDF Out Options": how the delay file names the design's objects, and
// whether it describes a flat netlist.
class TSDFOut : public TOutputFormatPage {
    Q_OBJECT
public:
    explicit TSDFOut(TSDFOutOptions* group, QWidget* parent = nullptr);
};
