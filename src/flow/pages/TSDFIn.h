#pragma once

#include "flow/pages/TInputFormatPage.h"

class TFileOptions;

// "SDF Options" of the Input tab: which delays of a timing file are read and
// how its hierarchical names are taken.
class TSDFIn : public TInputFormatPage {
    Q_OBJECT
public:
    explicit TSDFIn(TFileOptions* options, QWidget* parent = nullptr);
};
