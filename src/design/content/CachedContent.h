#pragma once

#include "app/toolframe/TDalContentBase.h"
#include "app/toolframe/TDalContentCache.h"

#include <memory>

// The live cached content of a kind for an engine object under a scope;
// NULL when none is filed.
template <class Kind> Kind* FindCached(const void* object, const TDalContentBase* scope) {
    TDalContentBase* found = FindCachedContent(object, scope);
    return found != nullptr && found->GetKindCode() == Kind::kKindCode ? static_cast<Kind*>(found) : nullptr;
}

// Files a new content in the store; the content filed (NULL without a store).
template <class Kind> Kind* FileContent(std::unique_ptr<Kind> content) {
    return static_cast<Kind*>(AddCachedContent(std::move(content)));
}

// The cached content of a kind without scope for an engine object, made
// and filed when missing; NULL for no object or without a store.
template <class Kind> Kind* FindOrCreateContent(void* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (Kind* cached = FindCached<Kind>(object, nullptr)) {
        return cached;
    }
    return FileContent(std::make_unique<Kind>(object));
}
