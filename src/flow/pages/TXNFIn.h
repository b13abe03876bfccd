#pragma once

#include "flow/pages/TInputFormatPage.h"

class TFileOptions;

// "XNF Options" of the Input tab: what the XNF reader keeps of a netlist.
class TXNFIn : public TInputFormatPage {
    Q_OBJECT
public:
    explicit TXNFIn(TFileOptions* options, QWidget* parent = nullptr);
};
