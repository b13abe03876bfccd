#pragma once

#include "app/gui_util/TInstalledService.h"
#include "app/toolframe/EngineObjectTable.h"

#include <QHash>
#include <QList>
#include <memory>
#include <vector>

class TDalContentBase;

// The store of design contents that wrap engine objects: per engine object
// the contents made for it, one per scope (an instance, net or pin occurs
// under several parent instances). The application owns the store and
// installs it; the kinds' FindOrCreate ask it before they make a content.
//
// The store owns every content it was given and deletes none while it lives,
// so every content handed to a window or message stays valid. Retiring after
// a design change only takes the contents out of the lookups: later lookups
// make fresh contents, while the retired ones re-find their engine objects by
// path when used.
class TDalContentCache : public TInstalledService<TDalContentCache> {
public:
    TDalContentCache();
    ~TDalContentCache();
    TDalContentCache(const TDalContentCache&) = delete;
    TDalContentCache& operator=(const TDalContentCache&) = delete;

    // The first live content of the engine object whose scope fits: without
    // a scope one without scope parent, else one whose scope parent compares
    // equal to the scope.
    TDalContentBase* Find(const void* engineObject, const TDalContentBase* scope) const;
    // Takes the content and files it under its engine object; an equal
    // content already filed there is answered instead (the new one dropped).
    TDalContentBase* Add(std::unique_ptr<TDalContentBase> content);
    // Takes a content that no lookup is to find (a bus made for one listing)
    // and keeps it as long as the others.
    TDalContentBase* Keep(std::unique_ptr<TDalContentBase> content);
    // The name text of an engine object, converted once while the design
    // stands: the pins of one port share their port's name.
    QString SharedName(const void* engineObject, const char* text);
    // Takes every content but the library set's out of the lookups, and
    // forgets the shared names.
    void Retire();
    // Contents made and kept since the store was made.
    int GetOwnedCount() const { return static_cast<int>(m_owned.size()); }

private:
    // The contents of an engine object: nearly always one, the first; more
    // under several scopes.
    EngineObjectTable<TDalContentBase*> m_first;
    QHash<const void*, QList<TDalContentBase*>> m_more;
    EngineObjectTable<QString> m_names;
    std::vector<std::unique_ptr<TDalContentBase>> m_owned;
};

// The installed store's lookup; NULL without a store. A NULL engine object
// stands for the engine's library set.
TDalContentBase* FindCachedContent(const void* engineObject, const TDalContentBase* scope);
// Keeps a content in the installed store; NULL without a store.
TDalContentBase* KeepContent(std::unique_ptr<TDalContentBase> content);
// The installed store's shared name of an engine object; the text converted
// afresh without a store.
QString SharedEngineName(const void* engineObject, const char* text);
// Files a new content in the installed store and answers the content now
// filed (the new one, or an equal one that was there); NULL without a store.
TDalContentBase* AddCachedContent(std::unique_ptr<TDalContentBase> content);
