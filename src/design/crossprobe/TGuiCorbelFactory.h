#pragma once

#include "app/toolframe/TDalFactory.h"

// The factory "Corbel Interface": traces of design objects go to the outside
// design-entry tool as source lines (203) through its windowless tool.
class TGuiCorbelFactory : public TDalFactory {
public:
    static const QString kName;

    TGuiCorbelFactory();

    TDalToolBase* CreateTool(TDalContentBase* content, int a, int b) override;
    // 203: source lines to the tool (0, or 2 without "API Crossprobe" or a
    // location). Other kinds: the base handling.
    int HandleMessage(TDalMessage& message) override;
};
