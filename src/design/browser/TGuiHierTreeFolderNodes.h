#pragma once

#include "design/browser/TGuiHierTreeNodes.h"

// Folder nodes group the children of a view or instance node ("Ports" with
// "Inputs", "Outputs" and "InOuts", "Pins" alike, "Nets", "Cells"); bus nodes
// group the bits of a bus. A folder stands for its parent's content and adds
// nothing to paths; both draw with "Folder" unless their own key has a
// definition.
class TGuiHierTreeFolderNode : public TGuiHierTreeNode {
public:
    using TGuiHierTreeNode::TGuiHierTreeNode;

    bool ContainsNode(const TGuiBrowserNode* node) const override;
    bool IsContainedInNode(const TGuiBrowserNode* node) const override;
    QString GetPath(const QString& separator = QStringLiteral("/")) const override;
    // The definition of the own key, else "Folder"; shown closed.
    void RefreshItemDef() override;
    QString GetItemKey() const override { return QStringLiteral("Folder"); }
    TDalContentBase* GetContent() const override;
    bool ContainsContent(const TDalContentBase* content) const override;
    bool IsContainedIn(const TDalContentBase* content) const override;
    TDalContentBase* GetContextContent() const override;
    TDalContentBase* GetScopeInstance() const override;
    bool CreateChildren() override = 0;
};

// "Cells": the leaf instances of the view or instance above.
class TGuiHierTreeInstanceFolderNode : public TGuiHierTreeFolderNode {
public:
    using TGuiHierTreeFolderNode::TGuiHierTreeFolderNode;
    QString GetItemKey() const override { return QStringLiteral("Instance Folder"); }
    bool CreateChildren() override;
    bool ContainsContent(const TDalContentBase* content) const override;
    virtual bool PopulateInstances(TDalContentBase* view, bool leafOnly);
    virtual bool PopulateInstancesOf(TDalContentBase* instance, bool leafOnly);
};

// "Nets": of the view above, or of the defining view of the instance above
// under that instance's scope; nets outside buses first, then the buses.
class TGuiHierTreeNetFolderNode : public TGuiHierTreeFolderNode {
public:
    using TGuiHierTreeFolderNode::TGuiHierTreeFolderNode;
    QString GetItemKey() const override { return QStringLiteral("Net Folder"); }
    bool CreateChildren() override;
    bool ContainsContent(const TDalContentBase* content) const override;
    virtual bool PopulateFolderNets(TDalContentBase* view, TDalContentBase* scope);
};

// "Ports" (all directions, -1) and its direction subfolders.
class TGuiHierTreePortFolderNode : public TGuiHierTreeFolderNode {
public:
    TGuiHierTreePortFolderNode(TDalContentBase* content, TGuiBrowserNode* parent, int direction = -1)
        : TGuiHierTreeFolderNode(content, parent), m_direction(direction) {}

    bool CreateFolders(TDalContentBase* content, bool leaf) override;
    bool CreateChildren() override;
    bool ContainsContent(const TDalContentBase* content) const override;
    virtual bool PopulateFolderPorts(TDalContentBase* view);
    int GetDirection() const { return m_direction; }

private:
    int m_direction;
};

// "Pins" (all directions, -1) and its direction subfolders.
class TGuiHierTreePinFolderNode : public TGuiHierTreeFolderNode {
public:
    TGuiHierTreePinFolderNode(TDalContentBase* content, TGuiBrowserNode* parent, int direction = -1)
        : TGuiHierTreeFolderNode(content, parent), m_direction(direction) {}

    QString GetItemKey() const override;
    bool CreateChildren() override;
    bool ContainsContent(const TDalContentBase* content) const override;
    virtual bool PopulateFolderPins(TDalContentBase* instance);
    int GetDirection() const { return m_direction; }

private:
    int m_direction;
};

// A bus: its bits on opening.
class TGuiHierTreeBusNode : public TGuiHierTreeFolderNode {
public:
    using TGuiHierTreeFolderNode::TGuiHierTreeFolderNode;
    bool CreateChildren() override { return PopulateMembers(GetOwnContent()); }
    virtual bool PopulateMembers(TDalContentBase* bus) = 0;
};

class TGuiHierTreeNetBusNode : public TGuiHierTreeBusNode {
public:
    using TGuiHierTreeBusNode::TGuiHierTreeBusNode;
    QString GetItemKey() const override { return QStringLiteral("NetBus"); }
    bool PopulateMembers(TDalContentBase* bus) override;
    // Only its own members: a search does not open every bus.
    bool ContainsContent(const TDalContentBase* content) const override;
};

// Pin and port buses also carry the definition of their direction.
class TGuiHierTreePinBusNode : public TGuiHierTreeBusNode {
public:
    TGuiHierTreePinBusNode(TDalContentBase* content, TGuiBrowserNode* parent);
    QString GetItemKey() const override { return QStringLiteral("PinBus"); }
    bool PopulateMembers(TDalContentBase* bus) override;
};

class TGuiHierTreePortBusNode : public TGuiHierTreeBusNode {
public:
    // Direction -1: the bus's own.
    TGuiHierTreePortBusNode(TDalContentBase* content, TGuiBrowserNode* parent, int direction = -1);
    QString GetItemKey() const override { return QStringLiteral("PortBus"); }
    bool PopulateMembers(TDalContentBase* bus) override;
    int GetDirection() const { return m_direction; }

private:
    int m_direction;
};

// The folder content of a name, kept for the life of the program (nodes and
// selections may hold it).
TDalContentBase* FolderContent(const QString& name);
