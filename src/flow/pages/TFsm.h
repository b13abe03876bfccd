#pragma once

#include "flow/pages/TInputFormatPage.h"

class TFSMOptions;

// The state-encoding page: on no tab, but its encoding reaches the engine
// with the other input pages before every read.
class TFsm : public TInputFormatPage {
    Q_OBJECT
public:
    explicit TFsm(TFSMOptions* options, QWidget* parent = nullptr);
};
