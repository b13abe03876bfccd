/*
 * Shows an instance through its defining view while the root stays the instance itself. The way up
 * leads first to the enclosing instance and, where there is none, to whatever the view module
 * answers.
 */
#include "schematic/TNLViewCtrlInstanceModule.h"

#include "design/content/TDalContentInstance.h"

const TDalContentView* TNLViewCtrlInstanceModule::GetView() const {
    const TDalContentInstance* instance = GetRootInstance();
    return instance != nullptr ? instance->GetDefiningView() : nullptr;
}

const TDalContentInstance* TNLViewCtrlInstanceModule::GetRootInstance() const {
    return dynamic_cast<const TDalContentInstance*>(GetContent());
}

TDalContentBase* TNLViewCtrlInstanceModule::GetUpContent() const {
    const TDalContentInstance* instance = GetRootInstance();
    if (instance == nullptr)
        return nullptr;
    if (TDalContentInstance* parent = instance->GetScopeParent())
        return parent;
    return TNLViewCtrlViewModule::GetUpContent();
}
