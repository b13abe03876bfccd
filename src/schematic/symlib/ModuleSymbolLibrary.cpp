#include "schematic/symlib/ModuleSymbolLibrary.h"

#include "app/toolframe/TDalContentBase.h"
#include "schematic/symlib/SymbolLibraries.h"
#include "schematic/symlib/SymbolLibraryEnvironment.h"

const QString& ModuleSymbolLibrary::Get(const QString& schematicLibrary, const TDalContentBase* root) {
    if (known_)
        return library_;
    known_ = true;
    library_ = schematicLibrary;
    if (library_.isEmpty() && root != nullptr) {
        // A library that could not be made is only warned about; the widget
        // module is then made without it rather than refused.
        QString lib = root->GetSymbolLibraryFile(nullptr);
        if (PrepareSymbolLibrary(lib) && SymbolLibraryEnvironment::Current().FileExists(lib))
            library_ = lib;
    }
    return library_;
}
