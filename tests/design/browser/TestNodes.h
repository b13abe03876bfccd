#pragma once

// A plain tree for the tests of nodes and tree controls: nodes that make
// their children when first opened, and a control that records what it hears.

#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserNode.h"

#include <QStringList>

class TestNode : public TGuiBrowserNode {
public:
    TestNode(const QString& name, TGuiBrowserNode* parent, QStringList lazyChildren = {})
        : TGuiBrowserNode(name, parent), lazy(std::move(lazyChildren)) {}

    TGuiBrowserNode* CreateChild(const QString& name, TGuiTreeItemDef* definition) override {
        auto* child = new TestNode(name, this);
        child->SetItemDef(definition);
        AddChild(child, true);
        return child;
    }
    bool SetOpen(bool open, TGuiBrowserCtrl* control) override {
        TGuiBrowserNode::SetOpen(open, control);
        if (!open || HasChildren() || lazy.isEmpty())
            return true;
        ++populations;
        for (const QString& name : lazy)
            AddChild(Made(name, this), false);
        NotifyChildrenInserted();
        return true;
    }
    QString GetItemKey() const override { return key; }

    // A node of the name under the parent, its definition looked up; not added.
    static TestNode* Made(const QString& name, TGuiBrowserNode* parent, const QString& key = "Folder") {
        auto* node = new TestNode(name, parent);
        node->key = key;
        node->RefreshItemDef();
        return node;
    }
    // The same, added without notification.
    static TestNode* Add(TGuiBrowserNode* parent, const QString& name, const QString& key = "Folder") {
        TestNode* node = Made(name, parent, key);
        parent->AddChild(node, false);
        return node;
    }

    QStringList lazy;
    QString key = QStringLiteral("Folder");
    int populations = 0;
};

class RecordingCtrl : public TGuiBrowserCtrl {
public:
    using TGuiBrowserCtrl::TGuiBrowserCtrl;

    int OnNodeNotify(int code, TGuiBrowserNotifyInfo* info) override {
        heard << QStringLiteral("%1 %2").arg(code).arg(info->node->GetName());
        return TGuiBrowserCtrl::OnNodeNotify(code, info);
    }
    QStringList heard;
};
