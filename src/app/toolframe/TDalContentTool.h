#pragma once

#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalGuiTool.h"

class TDalManager;

// The tool "DalContent Tool::" of the content cache: it retires the
// application's content store when the engine reports a design change, so
// that later lookups make fresh contents. It owns nothing.
class TDalContentTool : public TDalGuiTool {
public:
    static const QString kKind;

    TDalContentTool();

    // Kinds 12 to 15 and 161 to 165 retire the store and answer 0; others go
    // to the window tool's handling.
    int HandleMessage(TDalMessage& message) override;
};

// The factory "DalContent Tool" that start-up registers; it makes the tool.
class TDalContentFactory : public TDalFactory {
public:
    TDalContentFactory();

    TDalToolBase* CreateTool(TDalContentBase* content, int a, int b) override;
};

// Registers the factory with the registry and creates the tool once.
void RegisterDalContentTool(TDalManager& manager);
