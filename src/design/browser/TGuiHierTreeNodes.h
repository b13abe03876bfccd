#pragma once

#include "design/browser/TGuiHierTreeNode.h"

class TDalContentInstance;
class TDalContentView;

// The kinds of hierarchy nodes: a library set holds libraries, a library its
// cells, a cell its views; a view holds "Ports", "Nets", "Cells" (its leaf
// instances) and its other instances; an instance the same with "Pins";
// nets, pins and ports are leaves. A leaf view or instance (a technology cell
// or primitive) shows only its port or pin folder.

class TGuiHierTreeLibsetNode : public TGuiHierTreeNode {
public:
    using TGuiHierTreeNode::TGuiHierTreeNode;
    QString GetItemKey() const override { return QStringLiteral("Library Set"); }
    bool CreateChildren() override;
};

class TGuiHierTreeLibraryNode : public TGuiHierTreeNode {
public:
    using TGuiHierTreeNode::TGuiHierTreeNode;
    QString GetItemKey() const override { return QStringLiteral("Library"); }
    // A library shows its closed image until it is opened.
    void RefreshItemDef() override;
    bool CreateChildren() override;
};

class TGuiHierTreeCellNode : public TGuiHierTreeNode {
public:
    using TGuiHierTreeNode::TGuiHierTreeNode;
    QString GetItemKey() const override { return QStringLiteral("Cell"); }
    bool CreateChildren() override;
};

// Bus grouping of ports, nets and pins is shared by the view and instance
// nodes and by the nodes that derive from them.
class TGuiHierTreeViewNode : public TGuiHierTreeNode {
public:
    TGuiHierTreeViewNode(TDalContentBase* content, TGuiBrowserNode* parent);

    QString GetItemKey() const override { return QStringLiteral("View"); }
    bool IsLeaf() const override;
    bool CreateFolders(TDalContentBase* content, bool leaf) override;
    bool CreateChildren() override;

    // The view's instances under the node's scope whose leaf test equals
    // leafOnly; without a leaf among them the "Cells" folder goes.
    virtual bool PopulateInstances(TDalContentBase* view, bool leafOnly);
    virtual bool PopulateInstancesOf(TDalContentBase* instance, bool leafOnly);
    // Ports of one direction, bits of a bus under their bus node.
    virtual bool PopulatePorts(TDalContentBase* view, int direction);
    virtual bool PopulateNetsOf(TDalContentBase* content);
    // Nets under the scope, bits of a bus under their bus node; a bit whose
    // bus is not known shows by itself.
    virtual bool PopulateNets(TDalContentBase* view);
    virtual TGuiHierTreeNode* CreateNetBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent);
    virtual TGuiHierTreeNode* CreatePortBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent);

private:
    bool m_techCell;
};

class TGuiHierTreeInstNode : public TGuiHierTreeNode {
public:
    // Labelled "instance (cell)", or the instance name without a cell.
    TGuiHierTreeInstNode(TDalContentBase* content, TGuiBrowserNode* parent);

    QString GetItemKey() const override { return QStringLiteral("Instance"); }
    // The cell name is no part of paths.
    QString GetPath(const QString& separator = QStringLiteral("/")) const override;
    TDalContentBase* GetContextContent() const override;
    bool IsNodeFor(const TDalContentBase* content) const override;
    // Follows a new instance name, or a new name of its cell.
    bool Rename(TDalContentBase* content, const QString& oldName) override;
    bool IsLeaf() const override;
    bool CreateFolders(TDalContentBase* content, bool leaf) override;
    bool CreateChildren() override;
    TDalContentBase* GetScopeInstance() const override { return GetContent(); }

    virtual bool PopulatePins(TDalContentBase* instance, int direction);
    virtual TGuiHierTreeNode* CreatePinBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent);
    virtual bool PopulateSubInstances(TDalContentBase* instance, bool leafOnly);

    const QString& GetInstanceName() const { return m_instanceName; }
    const QString& GetCellName() const { return m_cellName; }

private:
    void Relabel();

    QString m_instanceName;
    QString m_cellName;
};

class TGuiHierTreeNetNode : public TGuiHierTreeNode {
public:
    using TGuiHierTreeNode::TGuiHierTreeNode;
    QString GetItemKey() const override { return QStringLiteral("Net"); }
    bool IsExpandable(const TGuiBrowserCtrl*) const override { return false; }
};

class TGuiHierTreePinNode : public TGuiHierTreeNode {
public:
    using TGuiHierTreeNode::TGuiHierTreeNode;
    QString GetItemKey() const override;
    bool IsExpandable(const TGuiBrowserCtrl*) const override { return false; }
};

class TGuiHierTreePortNode : public TGuiHierTreeNode {
public:
    using TGuiHierTreeNode::TGuiHierTreeNode;
    QString GetItemKey() const override;
    bool IsExpandable(const TGuiBrowserCtrl*) const override { return false; }
};

// The leaf test of an instance: a technology cell or a primitive.
bool IsLeafInstance(const TDalContentBase* instance);
// The word of a direction code in item keys: input, output, bidir.
QString DirectionKeyWord(int direction);
