#include "schematic/symlib/ModuleSymbolLibrary.h"

#include "app/toolframe/TDalContentBase.h"
#include "schematic/symlib/SymbolLibraries.h"

const QString& ModuleSymbolLibrary::Get(const QString& schematicLibrary, const TDalContentBase* root) {
    if (known_)
        return library_;
    known_ = true;
    library_ = schematicLibrary;
    if (library_.isEmpty() && root != nullptr) {
        QString lib = root->GetSymbolLibraryFile(nullptr);
        if (PrepareSymbolLibrary(lib))
            library_ = lib;
    }
    return library_;
}
