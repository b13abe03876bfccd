/*
 * Builds the page of a trace. The constructor sorts the given objects into instances and nets and
 * finds a root view; LoadContents then passes the loader the object list with IsTraced as filter.
 * While the loader opens an instance, it asks that filter which children belong on the page.
 */
#include "schematic/TNLViewCtrlTraceModule.h"

#include "design/content/TDalContentPin.h"

#include <algorithm>

namespace {

// The outermost view that holds the object.
TDalContentBase* OutermostView(const TDalContentBase& object) {
    TDalContentBase* owner = object.GetOwner();
    // A pin is owned by its instance, so its view is one step further up than for other objects.
    return object.IsPin() && owner != nullptr ? owner->GetOwner() : owner;
}

} // namespace

TNLViewCtrlTraceModule::TNLViewCtrlTraceModule(TNLViewCtrl* control, const TDalContentArray<>& objects,
                                               int mode, TNLViewCtrlModule* origin)
    : TNLViewCtrlViewModule(control, nullptr, origin), m_mode(mode) {
    for (TDalContentBase* object : objects) {
        if (object == nullptr)
            continue;
        m_objects.Add(object);
        if (object->IsInstance())
            m_instances.Add(object);
        else if (object->IsPin())
            m_instances.Add(object->GetOwner());
        else if (object->IsNet())
            m_nets.Add(object);
        // The first object without a scope parent decides the root; later ones leave it alone.
        if (GetContent() == nullptr && object->GetScopeParent() == nullptr)
            SetRoot(OutermostView(*object));
    }
}

// Pins were stored as their owning instances, so ask about the instance, not the pin.
bool TNLViewCtrlTraceModule::IsTraced(const TDalContentBase* object) const {
    const TDalContentArray<>& list = object->IsNet() ? m_nets : m_instances;
    return list.FindInFirst(object, list.GetSize()) >= 0;
}

bool TNLViewCtrlTraceModule::HasOpenableInstances() {
    return std::any_of(m_instances.begin(), m_instances.end(),
                       [](const TDalContentBase* instance) { return instance->IsOpenable(); });
}

bool TNLViewCtrlTraceModule::LoadContents() {
    TNLViewLoader& loader = PrepareLoader();
    const auto traced = [this](const TDalContentBase* object) { return IsTraced(object); };
    loader.SetFilters(traced, traced);
    return loader.LoadTrace(m_objects, IsTraceOfSelection());
}
