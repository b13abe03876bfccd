#pragma once

#include "app/docview/TMdiChildFrame.h"

#include <functional>

class QSplitter;
class TGuiBrowserView;
class TView;

// The window of a design browser. With "Enable Schematic Viewing in Design
// Browser" on, the tree (150 wide) and a schematic pane (600) side by side;
// the schematic viewer puts its view of the browser's document there, and
// the title then ends with the page that pane shows.
class TGuiBrowserChildFrame : public TMdiChildFrame {
public:
    // What the schematic viewer puts into the pane of every split browser.
    struct SchematicPane {
        // A view of the tree view's document, made under parent.
        std::function<TView*(TGuiBrowserView& tree, QWidget* parent)> create;
        // The page text the pane shows ("Page 1 of 2"); empty for none.
        std::function<QString(const TView& pane)> pageText;
    };

    TGuiBrowserChildFrame() = default;

    static void SetSchematicPane(SchematicPane pane);
    // Whether frames made now are split (the option "Library Browser").
    static bool IsLibraryBrowser();
    QSplitter* GetSplitter() const { return m_splitter; }
    // The schematic view in the pane; NULL without one.
    TView* GetSchematicView() const { return m_schematic; }

    // The document title, ":n" for the n-th window, then the pane's page text.
    void OnUpdateFrameTitle(bool addToTitle) override;

protected:
    bool OnCreateClient(const TCreateContext& context) override;

private:
    QSplitter* m_splitter = nullptr;
    TView* m_schematic = nullptr;
};
