#pragma once

#include "schematic/TNLViewCtrlModule.h"

// The symbols of every view of every cell of a library; a cell that fails
// is left out.
class TNLViewCtrlLibraryModule : public TNLViewCtrlModule {
public:
    using TNLViewCtrlModule::TNLViewCtrlModule;

    bool LoadContents() override;
};
