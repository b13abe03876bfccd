#pragma once

// A document that shows a schematic of the design. Once the start-up
// commands have run, the main frame has every one shown anew.
class TSchematicDocument {
public:
    virtual ~TSchematicDocument() = default;

    virtual void RefreshSchematic() = 0;
};
