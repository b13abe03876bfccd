#include "schematic/symlib/ModuleSymbolLibrary.h"

#include "app/toolframe/TDalContentBase.h"
#include "schematic/symlib/SymbolLibraries.h"
#include "schematic/symlib/SymbolLibraryEnvironment.h"

const QString& ModuleSymbolLibrary::Get(const QString& schematicLibrary, const TDalContentBase* root) {
    if (known_)
        return library_;
    known_ = true;
    library_.clear();
    // The schematic's own library is a source as often as the root's (the
    // technology libraries name their ".slib"): both are prepared. One that
    // could not be made is only warned about; the widget module is then made
    // without it rather than refused.
    QString lib = schematicLibrary;
    if (lib.isEmpty() && root != nullptr)
        lib = root->GetSymbolLibraryFile(nullptr);
    if (!lib.isEmpty() && PrepareSymbolLibrary(lib) && SymbolLibraryEnvironment::Current().FileExists(lib))
        library_ = lib;
    return library_;
}
