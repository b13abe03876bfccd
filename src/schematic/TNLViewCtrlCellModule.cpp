/*
 * Fills the widget module with the cell's views through the base class's loader, under a wait
 * cursor.
 */
#include "schematic/TNLViewCtrlCellModule.h"

#include "app/gui_util/TWaitCursor.h"

bool TNLViewCtrlCellModule::LoadContents() {
    TWaitCursor wait;
    return PrepareLoader().LoadCellViews(dynamic_cast<const TDalContentCell*>(GetContent()));
}
