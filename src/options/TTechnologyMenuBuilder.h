#pragma once

#include "app/gui_util/TInstalledService.h"

class QMenu;

// Fills the "Set Technology" menu of the input-file list with the
// catalogue's technologies. The technology catalogue installs one; each
// action carries its command number (the technology's identifier from 3000
// up, 3499 for "Clear Technology") as its data.
class TTechnologyMenuBuilder : public TInstalledService<TTechnologyMenuBuilder> {
public:
    virtual ~TTechnologyMenuBuilder() = default;
    // "ASIC" and "FPGA/CPLD" popups with one item per technology, a
    // separator and "Clear Technology"; FALSE when a popup cannot be added.
    virtual bool BuildTechnologyMenu(QMenu* popup) = 0;
};
