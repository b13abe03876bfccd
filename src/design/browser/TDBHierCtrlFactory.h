#pragma once

#include "app/toolframe/TDalFactory.h"

#include <memory>

class TGuiTreeItemDefTable;

// The factory "Browser Control": at start-up it fills the table of tree item
// definitions with the browser's 21 rows, reads the filters from the profile
// and registers "API Database"; at the end it writes the filters back.
class TDBHierCtrlFactory : public TDalFactory {
public:
    TDBHierCtrlFactory();
    ~TDBHierCtrlFactory() override;

    bool InitFactory() override;
    void ShutdownFactory() override;
    TDalToolBase* CreateTool(TDalContentBase* content, int a, int b) override;

    // The rows of the browser, in table order, into the table.
    static void AddBrowserItemDefs(TGuiTreeItemDefTable& table);

private:
    std::unique_ptr<TGuiTreeItemDefTable> m_table;
};
