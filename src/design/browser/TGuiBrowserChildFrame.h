#pragma once

#include "app/docview/TMdiChildFrame.h"

#include <functional>

class QSplitter;
class TDocument;

// The window of a design browser. With "Enable Schematic Viewing in Design
// Browser" on, the tree (150 wide) and a schematic pane (600) side by side;
// the schematic viewer puts its view there once it exists.
class TGuiBrowserChildFrame : public TMdiChildFrame {
public:
    // What fills the schematic pane of a document's frame.
    using SchematicPaneFactory = std::function<QWidget*(TDocument* document, QWidget* parent)>;

    TGuiBrowserChildFrame() = default;

    static void SetSchematicPaneFactory(SchematicPaneFactory factory);
    // Whether frames made now are split (the option "Library Browser").
    static bool IsLibraryBrowser();
    QSplitter* GetSplitter() const { return m_splitter; }

protected:
    bool OnCreateClient(const TCreateContext& context) override;

private:
    QSplitter* m_splitter = nullptr;
};
