/*
 * Files contents under their engine objects, with the library set standing in for a null one. Add
 * puts the first content of an object into m_first and those that compare unequal to it into
 * m_more, so Find goes to the list only when the first one's scope does not fit. Ownership sits
 * apart in m_owned, which only grows, so Retire can thin out the lookups without invalidating a
 * pointer. The free functions at the end forward to the installed store; without one, a content
 * passed to them is destroyed.
 */
#include "app/toolframe/TDalContentCache.h"

#include "app/toolframe/TDalContentBase.h"
#include "engine/api/hier.h"

#include <iterator>

namespace {

// Room for the contents of a small design (a content per library, cell,
// view, instance, pin, net, port); the store is made at start-up, and
// listing a large design doubles it a few times.
constexpr int kInitialContents = 1 << 12;
// Port names: a design's cells have a few hundred ports.
constexpr int kSharedNames = 1 << 10;

// Without a scope only a content without scope parent fits. With a scope, a missing parent reaches
// Compare as null, which must answer nonzero for the content to be passed over.
bool ScopeFits(const TDalContentBase* content, const TDalContentBase* scope) {
    const TDalContentBase* parent = content->GetScopeParent();
    if (scope == nullptr) {
        return parent == nullptr;
    }
    return scope->Compare(parent, false) == 0;
}

const void* KeyOf(const void* engineObject) {
    return engineObject != nullptr ? engineObject : hier_get_global_libset();
}

} // namespace

TDalContentCache::TDalContentCache() : m_first(kInitialContents), m_names(kSharedNames) {
    m_owned.reserve(kInitialContents);
}

TDalContentCache::~TDalContentCache() = default;

TDalContentBase* TDalContentCache::Find(const void* engineObject, const TDalContentBase* scope) const {
    const void* key = KeyOf(engineObject);
    TDalContentBase* first = m_first.Get(key);
    if (first == nullptr) {
        return nullptr;
    }
    if (ScopeFits(first, scope)) {
        return first;
    }
    // value() answers an empty list for an unknown key, so a lookup adds no entry to m_more.
    for (TDalContentBase* content : m_more.value(key)) {
        if (ScopeFits(content, scope)) {
            return content;
        }
    }
    return nullptr;
}

TDalContentBase* TDalContentCache::Add(std::unique_ptr<TDalContentBase> content) {
    if (content == nullptr) {
        return nullptr;
    }
    const void* key = KeyOf(content->GetEngineObject());
    if (key == nullptr) {
        return Keep(std::move(content));
    }
    // The slot is held by reference: assigning to first below files the content. A slot that was
    // just made reads null.
    TDalContentBase*& first = m_first.Place(key);
    if (first == nullptr) {
        first = content.get();
    } else {
        // An equal content destroys the new one on return, so callers must go on with the answered
        // pointer and not with one taken before the call.
        if (first->Compare(content.get(), false) == 0) {
            return first;
        }
        QList<TDalContentBase*>& more = m_more[key];
        for (TDalContentBase* present : more) {
            if (present->Compare(content.get(), false) == 0) {
                return present;
            }
        }
        more.append(content.get());
    }
    // The raw pointers filed above stay right, because moving the unique_ptr leaves the content at
    // its address.
    m_owned.push_back(std::move(content));
    return m_owned.back().get();
}

TDalContentBase* TDalContentCache::Keep(std::unique_ptr<TDalContentBase> content) {
    if (content == nullptr) {
        return nullptr;
    }
    m_owned.push_back(std::move(content));
    return m_owned.back().get();
}

QString TDalContentCache::SharedName(const void* engineObject, const char* text) {
    if (engineObject == nullptr) {
        return QString::fromUtf8(text);
    }
    QString& name = m_names.Place(engineObject);
    // A null string marks a slot not yet filled; an empty text converts to a non-null string and
    // is not converted again.
    if (name.isNull()) {
        name = QString::fromUtf8(text);
    }
    return name;
}

void TDalContentCache::Retire() {
    m_names.Clear();
    m_first.KeepIf([](const TDalContentBase* content) { return content != nullptr && content->IsLibset(); });
    // Runs after m_first was filtered, since a key's further contents stay only while its first
    // one does.
    for (auto more = m_more.begin(); more != m_more.end();) {
        more = m_first.Get(more.key()) != nullptr ? std::next(more) : m_more.erase(more);
    }
}

TDalContentBase* FindCachedContent(const void* engineObject, const TDalContentBase* scope) {
    const TDalContentCache* cache = TDalContentCache::Current();
    return cache != nullptr ? cache->Find(engineObject, scope) : nullptr;
}

TDalContentBase* KeepContent(std::unique_ptr<TDalContentBase> content) {
    TDalContentCache* cache = TDalContentCache::Current();
    return cache != nullptr ? cache->Keep(std::move(content)) : nullptr;
}

QString SharedEngineName(const void* engineObject, const char* text) {
    TDalContentCache* cache = TDalContentCache::Current();
    return cache != nullptr ? cache->SharedName(engineObject, text) : QString::fromUtf8(text);
}

TDalContentBase* AddCachedContent(std::unique_ptr<TDalContentBase> content) {
    TDalContentCache* cache = TDalContentCache::Current();
    return cache != nullptr ? cache->Add(std::move(content)) : nullptr;
}
