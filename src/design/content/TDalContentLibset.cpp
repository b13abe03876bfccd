/*
 * Wraps the engine's library set and hands out its libraries as shared content, either as a full
 * list in engine order or by name, asking the engine again on each call.
 */
#include "design/content/TDalContentLibset.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/CachedContent.h"
#include "design/content/ContentNames.h"
#include "design/content/EngineWalk.h"
#include "design/content/TDalContentLibrary.h"
#include "engine/api/hier.h"

TDalContentLibset::TDalContentLibset(void* libset)
    : TDalContentBase(libset, GetEngineObjectName(HIER_LIBSET, libset), GetEnginePath(HIER_LIBSET, libset)) {}

// The null second argument means that the set is looked up without a scoping instance.
TDalContentLibset* TDalContentLibset::Find(void* libset) {
    return FindCached<TDalContentLibset>(libset, nullptr);
}

bool TDalContentLibset::GetLibraries(TDalContentArray<TDalContentLibrary>& libraries) const {
    if (IsDesignBusy()) {
        return false;
    }
    // Emptied after the busy test, so a refused call leaves the caller's entries alone.
    libraries.RemoveAll();
    ForEachChild(GetEngineObject(), HIER_LIBSET, HIER_LIBRARY,
                 [&](void* library) { libraries.Add(TDalContentLibrary::FindOrCreate(library)); });
    return true;
}

TDalContentLibrary* TDalContentLibset::FindLibrary(const QString& name) const {
    if (IsDesignBusy()) {
        return nullptr;
    }
    void* library = hier_libset_find_library_by_name(GetEngineObject(), name.toUtf8().constData());
    return library != nullptr ? TDalContentLibrary::FindOrCreate(library) : nullptr;
}

std::unique_ptr<TDalContentBase> TDalContentLibset::Clone() const {
    return std::make_unique<TDalContentLibset>(*this);
}

QString TDalContentLibset::GetTypeName() const {
    return QStringLiteral("Library Set");
}

// The path parts are ignored because the engine has one global library set, so even an empty path
// resolves.
void* TDalContentLibset::FindEngineObject(const QStringList&) const {
    return hier_get_global_libset();
}
