#pragma once

#include "app/toolframe/TDalFactory.h"

// The factory "CrossProbe Interface": traces of design objects go to the
// outside probe tool as source lines (204) or as objects (205) through its
// windowless tool, over the application's cross-probe link.
class TQuilletFactory : public TDalFactory {
public:
    static const QString kName;

    TQuilletFactory();

    TDalToolBase* CreateTool(TDalContentBase* content, int a, int b) override;
    // 204: source lines to the tool (0, or 2 without "API Crossprobe" or a
    // location). 205: the objects to the tool (0, or 2 without the API).
    int HandleMessage(TDalMessage& message) override;

private:
    int ForwardObjects(const TDalMessage& message);
};
