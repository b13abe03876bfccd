#pragma once

#include "schematic/TNLViewCtrlViewModule.h"

// Only the objects a connectivity trace or the highlight gave, inside the
// outermost view that holds them, every instance on their way drawn open.
// Always one page; its name ends in ".trace".
class TNLViewCtrlTraceModule : public TNLViewCtrlViewModule {
public:
    // Mode nonzero: traced from the selection; zero: from the highlight.
    // The module traced from stays linked, the way back up.
    TNLViewCtrlTraceModule(TNLViewCtrl* control, const TDalContentArray<>& objects, int mode,
                           TNLViewCtrlModule* origin);

    bool IsTraceOfSelection() const override { return m_mode != 0; }
    bool IsTraceOfHighlight() const override { return m_mode == 0; }
    bool IsMultiPage() const override { return false; }
    bool HasOpenableInstances() override;
    bool LoadContents() override;

private:
    bool IsTraced(const TDalContentBase* object) const;

    TDalContentArray<> m_objects;
    TDalContentArray<> m_instances;
    TDalContentArray<> m_nets;
    int m_mode;
};
