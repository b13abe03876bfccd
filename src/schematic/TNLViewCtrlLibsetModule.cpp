#include "schematic/TNLViewCtrlLibsetModule.h"

#include "design/TDalContentLibrary.h"
#include "design/TDalContentLibset.h"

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
