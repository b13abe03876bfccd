#pragma once

#include "app/toolframe/TGuiDocument.h"

#include <memory>

class TGuiHierTreeNode;

// The view hints of the design browser.
enum TGuiBrowserHint {
    kHintSelect = 5,
    kHintSelectAgain = 6,
    kHintRefreshed = 13,
    kHintRedrawNode = 206,
    kHintSelectionChanged = 207,
    kHintSetSelection = 208,
    kHintShowNode = 209,
    kHintApplyFilters = 210
};

// The document of a design browser: the tree of hierarchy nodes of the
// browsed content (owned), the node of the present design (shown bold) and
// the contents selected in the browser. Design messages change its tree.
class TGuiBrowserDoc : public TGuiDocument {
public:
    static const QString kAllLibrariesTitle;

    TGuiBrowserDoc();
    ~TGuiBrowserDoc() override;

    // The path of the browsed content: the browser tool of that path gives it.
    bool OnOpenDocument(const QString& path) override;
    // Keeps the browser's title.
    void SetPathName(const QString& path, bool addToRecentList = true) override;
    // A browser has nothing to save; its schematic pane marks it modified
    // while the schematic there is invalid.
    bool SaveModified() override { return true; }
    // A new tree for the content; the library set shows without a root item.
    bool SetRoot(TDalContentBase* content);
    TGuiHierTreeNode* GetRootNode() const { return m_root.get(); }
    TGuiHierTreeNode* GetCurrentNode() const { return m_current; }
    bool GetShowRoot() const { return m_showRoot; }

    // Clears first when asked, appends; with clearing the other views follow.
    int SelectObject(TDalContentBase* content, bool clearFirst, int flag) override;
    // Unless adding, the selection is replaced; the views follow.
    int SelectObjects(const TDalContentArray<>& objects, int add, int flag) override;
    bool SetObjects(const TDalContentArray<>& objects, bool notifyTool) override;
    bool SetObject(TDalContentBase* content, bool notifyTool) override;
    void GetSelection(TDalContentArray<>& out) const override;
    const TDalContentArray<>& GetSelectionArray() const { return m_selection; }
    void ClearSelection() { m_selection.RemoveAll(); }

    // The design changed as a whole (and, here, on any change the tree cannot
    // follow node by node): the tree is made again from the engine.
    bool OnContentChanged(TDalContentBase* content) override;
    // The children of every node of the root content made again; the views
    // show the present design again.
    void RebuildTree();
    // The nodes of the content lose their children and make them again.
    void RefreshNodes(TDalContentBase* content);
    // Nodes for a new content below the nodes of its owner.
    void AddNodes(TDalContentBase* content);
    // The nodes of a content that is gone.
    void RemoveNodes(TDalContentBase* content);
    // The content's first node becomes the current design: opened and bold.
    void MakeCurrentDesign(TDalContentBase* content);
    // A content was renamed: the tree is made again from fresh contents.
    void Rename(TDalContentBase* content, const QString& oldName);

private:
    void UpdateTitle();
    void SetBoldDesign(TGuiHierTreeNode* node, bool bold);
    bool Skipped() const;
    void CrossProbe(const char* factory, int kind);

    std::unique_ptr<TGuiHierTreeNode> m_root;
    TGuiHierTreeNode* m_current = nullptr;
    bool m_showRoot = true;
    TDalContentArray<> m_selection;
};
