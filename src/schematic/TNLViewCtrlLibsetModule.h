#pragma once

#include "schematic/TNLViewCtrlModule.h"

// One box per library of the library set; the top: it cannot open up.
class TNLViewCtrlLibsetModule : public TNLViewCtrlModule {
public:
    using TNLViewCtrlModule::TNLViewCtrlModule;

    bool LoadContents() override;
};
