#pragma once

#include "schematic/TNLViewCtrlModule.h"

// Every view of a cell as a symbol with its ports wired.
class TNLViewCtrlCellModule : public TNLViewCtrlModule {
public:
    using TNLViewCtrlModule::TNLViewCtrlModule;

    bool LoadContents() override;
};
