#pragma once

#include "flow/pages/TOutputFormatPage.h"

class TEDIFOutOptions;

// "EDIF Out Options": the names of the power and ground nets, buses, and
// how power, ground and don't-touch cells are written.
class TEDIFOut : public TOutputFormatPage {
    Q_OBJECT
public:
    explicit TEDIFOut(TEDIFOutOptions* group, QWidget* parent = nullptr);

    // The settings go to the engine at once.
    bool ApplyPage() override;
};
