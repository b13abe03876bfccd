#pragma once

#include "app/docview/THVRMDIChildWin.h"

// The frame of a schematic window: its title carries the page shown and
// "Warning: Invalid Schematic" while the schematic no longer matches the design.
class TNLViewFrame : public THVRMDIChildWin {
public:
    QString GetModifiedText(bool modified) const override;
    QString GetTitleSuffix(bool addToTitle) const override;
};
