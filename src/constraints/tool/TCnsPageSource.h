#pragma once

#include "flow/base/TConstraintPageSource.h"

// The flow bar's constraint pages and the binding of the constraint API.
class TCnsPageSource : public TConstraintPageSource {
public:
    // The API on the present design (tables rebuilt), else on the library set.
    bool BindPresentDesign() override;
    // The pages of the constraint page list, given the options' "Global
    // Constraints" group.
    QList<QPair<TFlowPage*, QString>> CreatePages(TOptions* options, QWidget* parent) override;
    // The Global page's ResetOptions.
    void ResetGlobalConstraints(const QList<QPair<TFlowPage*, QString>>& pages) override;
};
