// Highlight paths (timing paths of the engine) as design contents.

#include "design/content/ObjectIds.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPort.h"
#include "engine/api/hier.h"

#include <QList>

namespace {

// Copies only the record pointers; the records stay with the engine list. The path must not be
// NULL, which CreateContentsFromHighlightPath tests beforehand.
QList<hilightPathRec*> Records(lsList path) {
    QList<hilightPathRec*> records;
    lsGen generator = lsStart(path);
    for (lsGeneric item = nullptr; lsNext(generator, &item, LS_NH) == LS_OK;) {
        records.append(static_cast<hilightPathRec*>(item));
    }
    lsFinish(generator);
    return records;
}

// Replays the records in path order and keeps a stack of the instances entered on the way. The
// innermost of them scopes each net and pin that follows, so the records cannot be converted
// singly or in another order.
class HighlightPathReader {
public:
    HighlightPathReader(TDalContentArray<>& contents, const TDalContentBase* context)
        : m_contents(contents), m_context(context) {}

    void Read(const QList<hilightPathRec*>& records) {
        m_contents.RemoveAll();
        for (int i = 0; i < records.size(); ++i) {
            TDalContentBase* content = Convert(records[i]);
            // An instance comes only from a record that enters the hierarchy, so Convert has just
            // pushed it, and the stack PlaceEnclosingInstances changes is not empty.
            if (i == 0 && content != nullptr && content->IsInstance()) {
                content = PlaceEnclosingInstances(static_cast<TDalContentInstance*>(content), records[i]);
            }
            if (hilightPathRec_get_type(records[i]) == HILIGHT_PIN && content != nullptr) {
                AddOwningInstance(static_cast<TDalContentPin*>(content), records[i]);
            }
            // A content met again keeps its first place in the array, though Convert has already
            // given it the newer record.
            if (content != nullptr && m_contents.FindInFirst(content, m_contents.GetSize()) < 0) {
                m_contents.Add(content);
            }
        }
    }

private:
    TDalContentInstance* Innermost() const { return m_entered.isEmpty() ? nullptr : m_entered.last(); }

    TDalContentBase* Convert(hilightPathRec* record) {
        void* object = hilightPathRec_get_object(record);
        TDalContentBase* content = nullptr;
        switch (hilightPathRec_get_type(record)) {
        case HILIGHT_PORT:
            content = TDalContentPort::FindOrCreate(object);
            break;
        case HILIGHT_NET:
            content = TDalContentNet::FindOrCreate(object, Innermost());
            break;
        case HILIGHT_PIN:
            content = TDalContentPin::FindOrCreate(
                object, TDalContentInstance::FindOrCreate(hier_portinst_get_owner(object), Innermost()));
            break;
        case HILIGHT_LEAVE_HIERARCHY:
            // A path may start inside the hierarchy and leave levels it never entered, so an empty
            // stack is accepted. Leaving yields no content.
            if (!m_entered.isEmpty()) {
                m_entered.removeLast();
            }
            break;
        case HILIGHT_ENTER_HIERARCHY: {
            // The record names a pin, and the instance entered is that pin's owner. It is looked
            // up under the old innermost instance before it becomes the innermost itself.
            TDalContentInstance* entered =
                TDalContentInstance::FindOrCreate(hier_portinst_get_owner(object), Innermost());
            if (entered != nullptr) {
                m_entered.append(entered);
            }
            content = entered;
            break;
        }
        default:
            break;
        }
        if (content != nullptr) {
            content->SetPathRecord(record);
        }
        return content;
    }

    // The instance a pin of the path belongs to stands on the path before
    // the pin, with the record of its last pin there (its output), so it can
    // be shown with its delay and arrival as the report gives them.
    void AddOwningInstance(TDalContentPin* pin, hilightPathRec* record) {
        TDalContentInstance* owner = pin->GetOwner();
        if (owner == nullptr) {
            return;
        }
        // Set before the search, so an instance already in the array still takes the record of the
        // later pin.
        owner->SetPathRecord(record);
        if (m_contents.FindInFirst(owner, m_contents.GetSize()) < 0) {
            m_contents.Add(owner);
        }
    }

    // A path that begins inside the hierarchy: the instances around its first
    // instance come first, outermost first, and scope it.
    TDalContentBase* PlaceEnclosingInstances(TDalContentInstance* first, hilightPathRec* record) {
        // A missing context, a missing defining view and a content of another class all end up as
        // NULL here, and the first instance is then returned unchanged.
        const auto* view = dynamic_cast<const TDalContentView*>(
            m_context != nullptr ? m_context->GetDefiningView() : nullptr);
        TDalContentArray<TDalContentInstance> enclosing;
        if (view == nullptr || !first->GetEnclosingInstances(view, enclosing)) {
            return first;
        }
        TDalContentInstance* chain = nullptr;
        for (TDalContentInstance* instance : enclosing) {
            // Each enclosing instance is fetched again by its engine object, scoped by the one
            // before it, so the chain grows inward from the outermost.
            chain = TDalContentInstance::FindOrCreate(instance->GetEngineObject(), chain);
            // No search for duplicates is needed: this runs for the first record only, when the
            // array has just been emptied.
            m_contents.Add(chain);
        }
        // Convert made the first instance without a scope, as the stack was empty then. Its scoped
        // counterpart takes over the record.
        TDalContentInstance* scoped = TDalContentInstance::FindOrCreate(first->GetEngineObject(), chain);
        scoped->SetPathRecord(record);
        // The scoped instance replaces the unscoped one on the stack; otherwise the nets and pins
        // that follow would lack the enclosing instances in their scope.
        m_entered.last() = scoped;
        return scoped;
    }

    TDalContentArray<>& m_contents;
    const TDalContentBase* m_context;
    // The instances entered and not yet left, outermost first.
    QList<TDalContentInstance*> m_entered;
};

} // namespace

bool CreateContentsFromHighlightPath(TDalContentArray<>& contents, const TDalContentBase* context,
                                     lsList path) {
    // Only a missing list counts as failure and leaves the contents untouched; an empty one clears
    // them and returns TRUE.
    if (path == nullptr) {
        return false;
    }
    HighlightPathReader(contents, context).Read(Records(path));
    return true;
}
