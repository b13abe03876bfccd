/*
 * Draws one box per library of a set through the prepared loader. Unlike the cells of a library, a
 * single box that fails ends the loading and makes the base class's Load fail.
 */
#include "schematic/TNLViewCtrlLibsetModule.h"

#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"

bool TNLViewCtrlLibsetModule::LoadContents() {
    const auto* libset = dynamic_cast<const TDalContentLibset*>(GetContent());
    TDalContentArray<TDalContentLibrary> libraries;
    if (libset == nullptr || !libset->GetLibraries(libraries))
        return false;
    TNLViewLoader& loader = PrepareLoader();
    for (const TDalContentLibrary* library : libraries)
        if (!loader.LoadLibraryBox(library))
            return false;
    return true;
}
