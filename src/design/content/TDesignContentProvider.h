#pragma once

#include "app/toolframe/TDalContentProvider.h"

// The design layer's answer to the tool framework: contents of engine objects
// through the kinds' FindOrCreate, in the application's content store.
class TDesignContentProvider : public TDalContentProvider {
public:
    TDalContentBase* CreateContent(int engineTypeCode, void* engineObject, lsList scope) override;
    TDalContentBase* GetRootContent() override;

    // Installs the process's provider (start-up does this once).
    static void Install();
};
