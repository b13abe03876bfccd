#pragma once

#include "app/toolframe/TDalContentBase.h"
#include "app/toolframe/TDalContentCache.h"

#include <memory>

// The cached content of a kind for an engine object under a scope, made by
// `make` and filed in the store when missing; NULL for no object or without
// a store.
template <class Kind, class Make>
Kind* FindOrCreateContent(void* object, const TDalContentBase* scope, Make&& make) {
    if (object == nullptr) {
        return nullptr;
    }
    if (auto* cached = dynamic_cast<Kind*>(FindCachedContent(object, scope))) {
        return cached;
    }
    return dynamic_cast<Kind*>(AddCachedContent(std::unique_ptr<TDalContentBase>(make())));
}

// The same for kinds without scope, made from the engine object alone.
template <class Kind> Kind* FindOrCreateContent(void* object) {
    return FindOrCreateContent<Kind>(object, nullptr, [object] { return new Kind(object); });
}
