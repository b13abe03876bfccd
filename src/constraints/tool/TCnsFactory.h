#pragma once

#include "app/toolframe/TDalFactory.h"

// The factory "Constraint Tool": it registers the constraint API when it
// joins the registry and makes the constraint tool on request.
class TCnsFactory : public TDalFactory {
public:
    TCnsFactory();

    bool InitFactory() override;
    TDalToolBase* CreateTool(TDalContentBase* content, int a, int b) override;
};

// Start-up registers the factory and makes the tool on the library set
// (once, however often it is called); the flow bars get the constraint pages.
void InstallConstraintTools();
