#pragma once

#include "schematic/TNLViewCtrlViewModule.h"

// The contents of an instance's defining view, named under the instance.
class TNLViewCtrlInstanceModule : public TNLViewCtrlViewModule {
public:
    using TNLViewCtrlViewModule::TNLViewCtrlViewModule;

    const TDalContentView* GetView() const override;
    const TDalContentInstance* GetRootInstance() const override;
    bool CanOpenUp() override { return GetRootInstance() != nullptr; }
    // The enclosing instance, or the view that holds the instance.
    TDalContentBase* GetUpContent() const override;
};
