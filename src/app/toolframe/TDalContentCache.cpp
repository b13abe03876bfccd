#include "app/toolframe/TDalContentCache.h"

#include "app/toolframe/TDalContentBase.h"
#include "engine/api/hier.h"

namespace {

// Room for the contents of designs of tens of thousands of cells without
// rehashing (a content per library, cell, view, instance, pin, net, port).
constexpr int kInitialBuckets = 1 << 16;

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

TDalContentCache::TDalContentCache() {
    m_live.reserve(kInitialBuckets);
    m_owned.reserve(kInitialBuckets);
}

TDalContentCache::~TDalContentCache() = default;

TDalContentBase* TDalContentCache::Find(const void* engineObject, const TDalContentBase* scope) const {
    const auto found = m_live.constFind(KeyOf(engineObject));
    if (found == m_live.constEnd()) {
        return nullptr;
    }
    if (ScopeFits(found->first, scope)) {
        return found->first;
    }
    for (TDalContentBase* content : found->more) {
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
    Entry& entry = m_live[KeyOf(content->GetEngineObject())];
    if (entry.first == nullptr) {
        entry.first = content.get();
    } else {
        if (entry.first->Compare(content.get(), false) == 0) {
            return entry.first;
        }
        for (TDalContentBase* present : entry.more) {
            if (present->Compare(content.get(), false) == 0) {
                return present;
            }
        }
        entry.more.append(content.get());
    }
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

void TDalContentCache::Retire() {
    for (auto entry = m_live.begin(); entry != m_live.end();) {
        if (entry->first->IsLibset()) {
            ++entry;
        } else {
            entry = m_live.erase(entry);
        }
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

TDalContentBase* AddCachedContent(std::unique_ptr<TDalContentBase> content) {
    TDalContentCache* cache = TDalContentCache::Current();
    return cache != nullptr ? cache->Add(std::move(content)) : nullptr;
}
