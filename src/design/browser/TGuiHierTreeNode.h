#pragma once

#include "design/browser/TGuiBrowserNode.h"

class TDalContentBase;
class TGuiDocument;
class TGuiHierTreeNode;

// A browser node that shows one design content: library set, library, cell,
// view, instance, net, port, pin, bus or folder. It makes its children from
// the design database the first time it is opened, finds the nodes of a
// content (opening nodes on the way when asked), follows renames, opens a
// schematic of its context on a double click and offers its content's menu.
// Derived trees (the design-hierarchy control, the constraint editor) change
// what is listed through the filter hooks and the creation operations.
class TGuiHierTreeNode : public TGuiBrowserNode {
public:
    // The node's name is the content's name. The content is not owned.
    TGuiHierTreeNode(TDalContentBase* content, TGuiBrowserNode* parent);

    void SetContent(TDalContentBase* content) { m_content = content; }
    // The content the node was made for (a folder's or bus's own).
    TDalContentBase* GetOwnContent() const { return m_content; }
    // Set once; FALSE for NULL or a second document.
    bool SetOwnerDocument(TGuiDocument* document);
    TGuiDocument* GetOwnerDocument() const { return m_ownerDocument; }
    // Appends the nodes that show the content: a node that shows it ends the
    // search of its subtree, nodes whose subtree may hold it are searched,
    // opened first when expand is set (no other node is opened). TRUE when
    // any was found.
    bool FindNodesForContent(const TDalContentBase* content, QList<TGuiHierTreeNode*>& out, bool expand);
    // The nearest instance or view node above; of one kind only.
    TGuiHierTreeNode* FindScopeNode() const;
    TGuiHierTreeNode* FindInstNodeAncestor() const;
    TGuiHierTreeNode* FindViewNodeAncestor() const;

    bool ContainsNode(const TGuiBrowserNode* node) const override;
    bool IsContainedInNode(const TGuiBrowserNode* node) const override;
    TGuiBrowserNode* CreateChild(const QString& name, TGuiTreeItemDef* definition) override;
    // Opening a node without children lets it make them.
    bool SetOpen(bool open, TGuiBrowserCtrl* control) override;
    // The schematic of the context content.
    bool OnDoubleClick(const QPoint& position, TGuiBrowserCtrl* control) override;
    bool IsExpandable(const TGuiBrowserCtrl* control) const override;
    bool CanMoveTo(const TGuiBrowserNode* target) const override;
    bool CanCopyTo(const TGuiBrowserNode* target) const override;
    bool CanAcceptDrop(const TGuiBrowserNode* dragged) const override;
    bool FillContextMenu(QMenu& menu) const override;

    // Folders, then the node's own children, then one 201 for all of them.
    virtual bool Populate();
    virtual bool CreateChildren();
    virtual TDalContentBase* GetContent() const;
    // ".lib.cell.view[.inst...]" of the node.
    virtual QString GetDottedPath() const;
    virtual TDalContentBase* GetContextContent() const;
    virtual bool IsNodeFor(const TDalContentBase* content) const;
    // The node of the old name that shows the content takes its new name;
    // otherwise the children are asked.
    virtual bool Rename(TDalContentBase* content, const QString& oldName);
    // The filter of a population: once before (the cookie set), per
    // candidate, once after.
    virtual void BeginFilter(const TDalContentBase* content, int& cookie);
    virtual void EndFilter(int cookie);
    virtual bool AcceptContent(const TDalContentBase* content, int cookie);
    virtual bool ContainsContent(const TDalContentBase* content) const;
    virtual bool IsContainedIn(const TDalContentBase* content) const;
    virtual TGuiHierTreeNode* CreateNodeFor(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreateFolderNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreatePinBusNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreateNetBusNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreatePortBusNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreatePinNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreateNetNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreatePortNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreateInstNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreateViewNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreateCellNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreateLibraryNode(TDalContentBase* content);
    virtual TGuiHierTreeNode* CreateLibsetNode(TDalContentBase* content);
    // The instance under whose scope the node's objects are listed.
    virtual TDalContentBase* GetScopeInstance() const;
    virtual bool CreateFolders(TDalContentBase* content, bool leaf);
    virtual bool IsLeaf() const;

protected:
    // Adds without notification; FALSE for NULL.
    bool Adopt(TGuiHierTreeNode* child);
    // Adopts the view's leaf instances or the others, in the node's scope;
    // without any leaf instance the "Cells" child goes. FALSE for no view.
    bool AdoptInstances(TDalContentBase* view, bool leafOnly);

private:
    TGuiDocument* m_ownerDocument = nullptr;
    TDalContentBase* m_content;
};

// The node of each kind for a content under a parent, its definition looked
// up; none adds the node to the parent.
TGuiHierTreeNode* CreateHierTreeLibsetNode(TDalContentBase* content, TGuiBrowserNode* parent);
TGuiHierTreeNode* CreateHierTreeLibraryNode(TDalContentBase* content, TGuiBrowserNode* parent);
TGuiHierTreeNode* CreateHierTreeCellNode(TDalContentBase* content, TGuiBrowserNode* parent);
TGuiHierTreeNode* CreateHierTreeViewNode(TDalContentBase* content, TGuiBrowserNode* parent);
TGuiHierTreeNode* CreateHierTreeInstNode(TDalContentBase* content, TGuiBrowserNode* parent);
// A bus content gets its bus node.
TGuiHierTreeNode* CreateHierTreeNetNode(TDalContentBase* content, TGuiBrowserNode* parent);
TGuiHierTreeNode* CreateHierTreePinNode(TDalContentBase* content, TGuiBrowserNode* parent);
TGuiHierTreeNode* CreateHierTreePortNode(TDalContentBase* content, TGuiBrowserNode* parent);
TGuiHierTreeNode* CreateHierTreeNetBusNode(TDalContentBase* content, TGuiBrowserNode* parent);
TGuiHierTreeNode* CreateHierTreePinBusNode(TDalContentBase* content, TGuiBrowserNode* parent);
TGuiHierTreeNode* CreateHierTreePortBusNode(TDalContentBase* content, TGuiBrowserNode* parent);
// By the content's kind; NULL for folders, files and anything else.
TGuiHierTreeNode* CreateHierTreeNode(TDalContentBase* content, TGuiBrowserNode* parent);
