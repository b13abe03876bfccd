#pragma once

#include "schematic/TNLViewCtrlModule.h"

#include <optional>

// The contents of a view: ports, port buses, bused groups, instances (drawn
// open when the hierarchy is shown), nets and bundles.
class TNLViewCtrlViewModule : public TNLViewCtrlModule {
public:
    using TNLViewCtrlModule::TNLViewCtrlModule;

    bool LoadContents() override;
    // Also empties the scope stack and forgets the bused groups.
    bool Clear() override;
    // Computed once for the module's life.
    bool HasOpenableInstances() override;
    bool HasInPlaceHighlight() const override { return m_inPlaceHighlight; }
    void SetInPlaceHighlight() override { m_inPlaceHighlight = true; }
    TNLViewCtrlModule* CreateTraceModule(const TDalContentArray<>& objects, int mode) override;

    // The view whose contents are shown.
    virtual const TDalContentView* GetView() const;

private:
    std::optional<bool> m_openable;
    bool m_inPlaceHighlight = false;
};
