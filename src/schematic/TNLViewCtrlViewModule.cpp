/*
 * Shows a view through the loader that PrepareLoader supplies, and clears that loader along with
 * the module. GetView is the single source of the view: when the content is not a view it is null,
 * and the loader then reports failure.
 */
#include "schematic/TNLViewCtrlViewModule.h"

#include "design/content/TDalContentInstance.h"
#include "schematic/TNLViewCtrlTraceModule.h"

#include <algorithm>

bool TNLViewCtrlViewModule::LoadContents() {
    return PrepareLoader().LoadContents(GetView());
}

// If the base refuses, the loader keeps its scopes and groups, and the module stays whole.
bool TNLViewCtrlViewModule::Clear() {
    if (!TNLViewCtrlModule::Clear())
        return false;
    PrepareLoader().Clear();
    return true;
}

bool TNLViewCtrlViewModule::HasOpenableInstances() {
    // A negative answer is remembered too: the optional tells "not computed" from "none openable".
    if (!m_openable) {
        const TDalContentView* view = GetView();
        const TDalContentView* definition = view != nullptr ? view->GetDefiningView() : nullptr;
        TDalContentArray<TDalContentInstance> instances;
        m_openable = definition != nullptr && definition->GetInstances(instances, GetRootInstance(), true) &&
                     std::any_of(instances.begin(), instances.end(),
                                 [](const TDalContentInstance* instance) { return instance->IsOpenable(); });
    }
    return *m_openable;
}

TNLViewCtrlModule* TNLViewCtrlViewModule::CreateTraceModule(const TDalContentArray<>& objects, int mode) {
    return new TNLViewCtrlTraceModule(GetControl(), objects, mode, this);
}

const TDalContentView* TNLViewCtrlViewModule::GetView() const {
    return dynamic_cast<const TDalContentView*>(GetContent());
}
