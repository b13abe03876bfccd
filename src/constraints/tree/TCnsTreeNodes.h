#pragma once

#include "design/browser/TGuiHierTreeFolderNodes.h"
#include "design/browser/TGuiHierTreeNodes.h"

// The design trees of the constraint pages: the design hierarchy of the
// browser with nodes that choose what is listed. The Input and Output trees
// list the ports of their direction and the bidirectional ones (clock ports
// left out) and, below the instances of user views, their pins; the Clock
// tree the clock ports only; the Signal tree the nets; the Module tree the
// instances. A listing that finds no objects is no failure: the node goes on
// with its instances.

// The engine object types a tree is made for.
enum TCnsObjectType { kCnsInstances = 4, kCnsNets = 5, kCnsPorts = 6 };

// The root of the Input, Output, Module and Signal trees: a view.
class TCnsViewNode : public TGuiHierTreeViewNode {
public:
    TCnsViewNode(TDalContentBase* view, int direction, int objectType, TGuiBrowserNode* parent);

    bool Populate() override;
    // Candidates of a view's listing are tested for clock ports.
    void BeginFilter(const TDalContentBase* content, int& cookie) override;
    bool AcceptContent(const TDalContentBase* content, int cookie) override;
    TGuiHierTreeNode* CreateNetBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent) override;
    TGuiHierTreeNode* CreatePortBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent) override;
    TGuiHierTreeNode* CreatePinBusNode(TDalContentBase* bus) override;
    bool ShowContextMenu(const QPoint& globalPos, TGuiBrowserCtrl* control) override;
    // A child per instance of a user view, in the view's order.
    virtual bool AddInstanceNodes(TDalContentBase* view);

    int GetDirection() const { return m_direction; }
    int GetObjectType() const { return m_objectType; }

private:
    int m_direction;
    int m_objectType;
};

// The root of the Clock tree: the view's input clock ports.
class TCnsClockNode : public TCnsViewNode {
public:
    TCnsClockNode(TDalContentBase* view, TGuiBrowserNode* parent);

    bool Populate() override;
    void BeginFilter(const TDalContentBase* content, int& cookie) override;
    bool AcceptContent(const TDalContentBase* content, int cookie) override;
    TGuiHierTreeNode* CreatePortNode(TDalContentBase* port) override;
    TGuiHierTreeNode* CreatePortBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent) override;
    virtual TGuiHierTreeNode* CreateClockBusNode(TDalContentBase* bus, TGuiBrowserNode* parent,
                                                 int direction);
};

// An instance below a view or instance node.
class TCnsInstNode : public TGuiHierTreeInstNode {
public:
    TCnsInstNode(TDalContentBase* instance, int direction, int objectType, TGuiBrowserNode* parent);

    bool Populate() override;
    // No menu, and no menu shown.
    bool ShowContextMenu(const QPoint& globalPos, TGuiBrowserCtrl* control) override;
    virtual bool AddInstanceNodesOf(TDalContentBase* instance);
    virtual bool AddInstanceNodes(TDalContentBase* view, TDalContentBase* scope);
    virtual bool AddNetNodesOf(TDalContentBase* instance);
    // The nets of the view under the scope, buses without their single bits.
    virtual bool AddNetNodes(TDalContentBase* view, TDalContentBase* scope);

    int GetDirection() const { return m_direction; }
    int GetObjectType() const { return m_objectType; }

private:
    int m_direction;
    int m_objectType;
};

class TCnsPortNode : public TGuiHierTreePortNode {
public:
    using TGuiHierTreePortNode::TGuiHierTreePortNode;
    bool ShowContextMenu(const QPoint& globalPos, TGuiBrowserCtrl* control) override;
    virtual bool IsClockNode() const { return false; }
};

class TCnsClockPortNode : public TCnsPortNode {
public:
    using TCnsPortNode::TCnsPortNode;
    // Drawn as "port clock".
    void RefreshItemDef() override;
    bool IsClockNode() const override { return true; }
};

class TCnsPortBusNode : public TGuiHierTreePortBusNode {
public:
    using TGuiHierTreePortBusNode::TGuiHierTreePortBusNode;
    TGuiHierTreeNode* CreatePortNode(TDalContentBase* port) override;
    virtual bool IsClockNode() const { return false; }
};

class TCnsClockBusNode : public TCnsPortBusNode {
public:
    using TCnsPortBusNode::TCnsPortBusNode;
    // Drawn as "port clock".
    void RefreshItemDef() override;
    TGuiHierTreeNode* CreatePortNode(TDalContentBase* port) override;
    bool IsClockNode() const override { return true; }
};

class TCnsPinBusNode : public TGuiHierTreePinBusNode {
public:
    using TGuiHierTreePinBusNode::TGuiHierTreePinBusNode;
};

class TCnsNetBusNode : public TGuiHierTreeNetBusNode {
public:
    using TGuiHierTreeNetBusNode::TGuiHierTreeNetBusNode;
};

// Each makes the node and its item definition; the caller adds it to a
// parent or makes it a tree's root. NULL for a NULL content.
TCnsViewNode* CreateCnsViewNode(TDalContentBase* view, int direction, int objectType,
                                TGuiBrowserNode* parent);
TCnsClockNode* CreateCnsClockNode(TDalContentBase* view, TGuiBrowserNode* parent);
TCnsInstNode* CreateCnsInstNode(TDalContentBase* instance, int direction, int objectType,
                                TGuiBrowserNode* parent);
TCnsPortNode* CreateCnsPortNode(TDalContentBase* port, TGuiBrowserNode* parent);
TCnsClockPortNode* CreateCnsClockPortNode(TDalContentBase* port, TGuiBrowserNode* parent);
TCnsPortBusNode* CreateCnsPortBusNode(TDalContentBase* bus, TGuiBrowserNode* parent);
TCnsClockBusNode* CreateCnsClockBusNode(TDalContentBase* bus, TGuiBrowserNode* parent, int direction = -1);
TCnsPinBusNode* CreateCnsPinBusNode(TDalContentBase* bus, TGuiBrowserNode* parent);
TCnsNetBusNode* CreateCnsNetBusNode(TDalContentBase* bus, TGuiBrowserNode* parent);
