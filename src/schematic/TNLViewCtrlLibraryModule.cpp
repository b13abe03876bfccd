/*
 * Loads a library's cells one after another through one prepared loader. A root that is no
 * library, or one that yields no cell list, counts as an empty schematic that loaded well.
 */
#include "schematic/TNLViewCtrlLibraryModule.h"

#include "app/gui_util/TWaitCursor.h"
#include "design/content/TDalContentLibrary.h"

bool TNLViewCtrlLibraryModule::LoadContents() {
    const auto* library = dynamic_cast<const TDalContentLibrary*>(GetContent());
    TDalContentArray<TDalContentCell> cells;
    if (library == nullptr || !library->GetCells(cells))
        return true;
    TWaitCursor wait;
    TNLViewLoader& loader = PrepareLoader();
    for (const TDalContentCell* cell : cells)
        loader.LoadCellViews(cell);
    return true;
}
