/*
 * Turns engine handles into design contents. A type code picks the content class, and a list of
 * enclosing instances first becomes a chain of instance contents, each the scope of the next one
 * in. The list and table helpers drain an engine generator and release it before they return.
 * IsInHierarchyOf climbs scope and owner links, while RenameEngineObject calls the engine's setter
 * first and broadcasts the rename only after the engine took the name.
 */
#include "design/content/ContentLookup.h"

#include "app/toolframe/DalContentNames.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/content/CachedContent.h"
#include "design/content/ContentNames.h"
#include "design/content/TDalContentCell.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/TDalContentView.h"
#include "engine/api/hier.h"

#include <cstdint>

namespace {

// Copies the items so that a caller can walk them backwards, which the engine list's generator is
// not used for here. A NULL list gives an empty result without starting a generator.
QList<void*> ListItems(lsList list) {
    QList<void*> items;
    if (list == nullptr) {
        return items;
    }
    lsGen generator = lsStart(list);
    for (lsGeneric item = nullptr; lsNext(generator, &item, LS_NH) == LS_OK;) {
        items.append(item);
    }
    lsFinish(generator);
    return items;
}

// The outermost scope ancestor of a content (the content itself without one).
const TDalContentBase* OutermostScope(const TDalContentBase* content) {
    // The content must not be NULL, because its scope parent is read at once; IsInHierarchyOf
    // tests that before it calls.
    const TDalContentBase* outermost = content;
    for (const TDalContentBase* parent = content->GetScopeParent(); parent != nullptr;
         parent = parent->GetScopeParent()) {
        outermost = parent;
    }
    return outermost;
}

} // namespace

TDalContentLibset* GetRootContent() {
    void* libset = hier_get_global_libset();
    if (TDalContentLibset* root = TDalContentLibset::Find(libset)) {
        return root;
    }
    // FileContent takes the new content over through the unique_ptr, so the caller gets a borrowed
    // pointer and must not delete it.
    return FileContent(std::make_unique<TDalContentLibset>(libset));
}

TDalContentView* GetPresentDesignContent() {
    // The busy test stands first, so the engine is not asked for the present design's type while a
    // design is busy.
    if (IsDesignBusy() || app_get_present_design_type() != HIER_VIEW) {
        return nullptr;
    }
    return TDalContentView::FindOrCreate(app_get_present_design(0));
}

TDalContentBase* CreateContent(int typeCode, void* object, lsList scope) {
    // The chain is built before the kind is known, so the instance contents of the scope come into
    // being even for libraries, cells, views and ports, which ignore it.
    TDalContentInstance* chain = MakeScopeChain(scope);
    switch (typeCode) {
    case HIER_LIBSET:
        // The object is ignored here: the root is the content of the engine's global library set.
        return GetRootContent();
    case HIER_LIBRARY:
        return TDalContentLibrary::FindOrCreate(object);
    case HIER_CELL:
        return TDalContentCell::FindOrCreate(object);
    case HIER_VIEW:
        return TDalContentView::FindOrCreate(object);
    case HIER_INSTANCE:
        return TDalContentInstance::FindOrCreate(object, chain);
    case HIER_NET:
        return TDalContentNet::FindOrCreate(object, chain);
    case HIER_PORT:
        return TDalContentPort::FindOrCreate(object);
    case HIER_PORTINST:
        // A pin is scoped by the instance that owns it, and that instance by the chain, so a pin
        // lies one level deeper than a net given the same scope.
        return TDalContentPin::FindOrCreate(
            object, TDalContentInstance::FindOrCreate(hier_portinst_get_owner(object), chain));
    case kDalPortBus:
        return TDalContentPortBus::FindOrCreate(object);
    default:
        return nullptr;
    }
}

TDalContentInstance* MakeScopeChain(lsList instances) {
    const QList<void*> items = ListItems(instances);
    TDalContentInstance* chain = nullptr;
    // Runs from the outermost instance inward, as each content needs its scope to exist already.
    // For the list u2, u1, top it makes top without scope, then u1 under top, then u2 under u1,
    // and returns u2.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        chain = TDalContentInstance::FindOrCreate(*item, chain);
    }
    return chain;
}

void ContentsFromTable(st_table* table, TDalContentArray<>& contents) {
    st_generator* generator = st_init_gen(table);
    char* object = nullptr;
    char* type = nullptr;
    while (st_gen(generator, &object, &type) != 0) {
        // The table stores the type code itself in the value's pointer bits, so the pointer is
        // converted and must not be followed.
        const int typeCode = static_cast<int>(reinterpret_cast<std::intptr_t>(type));
        contents.Add(CreateContent(typeCode, object, nullptr));
    }
    st_free_gen(generator);
}

QList<TGuiHdlTextInfo> HdlInfosFromTable(st_table* table) {
    QList<TGuiHdlTextInfo> infos;
    st_generator* generator = st_init_gen(table);
    char* file = nullptr;
    char* line = nullptr;
    while (st_gen(generator, &file, &line) != 0) {
        infos.append(TGuiHdlTextInfo(QString::fromUtf8(file),
                                     static_cast<int>(reinterpret_cast<std::intptr_t>(line))));
    }
    st_free_gen(generator);
    return infos;
}

bool IsInHierarchyOf(const TDalContentBase* content, const TDalContentBase* other) {
    if (content == nullptr || other == nullptr) {
        return false;
    }
    const TDalContentBase* ancestor = OutermostScope(content);
    // With the library set as ancestor the answer is settled without climbing from the other
    // content.
    if (ancestor->IsLibset()) {
        return true;
    }
    for (const TDalContentBase* step = other; step != nullptr;) {
        // Identity is tested first; Compare then also accepts a different content object that it
        // finds equal to the ancestor.
        if (step == ancestor || step->Compare(ancestor, false) == 0) {
            return true;
        }
        // The climb prefers the scope parent and turns to the owner only when there is none, so it
        // passes the enclosing instances before it goes on to the owners. It ends at a content
        // that has neither.
        const TDalContentBase* parent = step->GetScopeParent();
        step = parent != nullptr ? parent : step->GetOwner();
    }
    return false;
}

void NotifyRenamed(TDalContentBase* content, const QString& oldName) {
    TDalMessage message(oldName, DalMsgRenamed);
    message.SetText(oldName);
    message.AddObject(content);
    message.SendTo(QStringLiteral("*"));
}

bool RenameEngineObject(TDalContentBase& content, const QString& text, int (*setName)(void*, const char*)) {
    if (IsDesignBusy()) {
        return false;
    }
    QString word;
    QString unused;
    // The qualified call runs the base class's own GetObjectIdKeyword even if the content's class
    // overrides it. The setter is reached only when a word was found, and the UTF-8 bytes it
    // receives live no longer than this condition.
    if (!content.TDalContentBase::GetObjectIdKeyword(text, word, unused) ||
        setName(content.GetEngineObject(), word.toUtf8().constData()) == 0) {
        return false;
    }
    NotifyRenamed(&content, content.GetName());
    return true;
}
