#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class QMenu;
class TDalContentBase;
class TGuiBrowserCtrl;
class TGuiBrowserNode;
class TGuiTreeItemDef;

// The codes of the records nodes send up their parent chain, and of the one
// record the tree control sends its parent (a label edited).
enum TGuiBrowserNotifyCode {
    kNotifyLabelEdited = 165,
    kNotifyNodeInserted = 200,
    kNotifyChildrenInserted = 201,
    kNotifyNodeDeleted = 202,
    kNotifyNodeExpand = 204,
    kNotifyNodeBold = 206,
    kNotifySelectionChanged = 207,
    kNotifyApplyFilters = 210
};

// Expand actions of a tree item.
enum TGuiBrowserExpandMode { kCollapse = 1, kExpand = 2, kToggle = 3 };

// One notification: the node it is about and what the code needs.
struct TGuiBrowserNotifyInfo {
    explicit TGuiBrowserNotifyInfo(int notifyCode) : code(notifyCode) {}

    TGuiBrowserNode* node = nullptr;
    TGuiBrowserNode* parent = nullptr; // code 200
    // The expand action of code 204; a record passed up the parent chain
    // keeps 0 here (anything else stops it).
    int mode = 0;
    const QList<TGuiBrowserNode*>* children = nullptr; // code 201
    QString text;                                      // code 165
    int code;
};

// What a tree item shows of its node.
struct TGuiBrowserItemInfo {
    QString text;
    int image = -1;
    bool hasChildren = false;
};

// A node of a browser tree: a name, an item definition that gives its look,
// an open state, its children (owned) and the tree controls attached to it
// (not owned). A node never touches a control's items: every change of the
// tree goes as a record to the controls of the node and of all its
// ancestors, and each control keeps its own items in step.
class TGuiBrowserNode {
public:
    static const QString kOpen;
    static const QString kClose;
    static const QString kNormal;

    // Does not add the node to the parent's children (AddChild does).
    TGuiBrowserNode(const QString& name, TGuiBrowserNode* parent);
    // Sends 202 while the node is whole, then deletes the children, the
    // last first.
    virtual ~TGuiBrowserNode();
    TGuiBrowserNode(const TGuiBrowserNode&) = delete;
    TGuiBrowserNode& operator=(const TGuiBrowserNode&) = delete;

    virtual bool ContainsNode(const TGuiBrowserNode* node) const;
    virtual bool IsContainedInNode(const TGuiBrowserNode* node) const;
    virtual TGuiBrowserNode* CreateChild(const QString& name, TGuiTreeItemDef* definition) = 0;
    // Expands along the content's absolute path.
    virtual bool ExpandToContent(const TDalContentBase* content, TGuiBrowserCtrl* control);
    // From this node down, each part found by name gets expanded; the walk
    // stops quietly at the first part not found.
    virtual bool ExpandPath(const QStringList& parts, TGuiBrowserCtrl* control);
    // The text split at "/" (a leading "/" dropped); FALSE for an empty text.
    virtual bool ExpandPathText(const QString& path, TGuiBrowserCtrl* control);
    // To one control directly, or without one to every control that hears the node.
    virtual bool Expand(int mode, TGuiBrowserCtrl* control);
    // The parent's path, the separator and the name ("/top/u1").
    virtual QString GetPath(const QString& separator = QStringLiteral("/")) const;
    virtual void RefreshItemDef();
    virtual QString GetItemKey() const { return QString(); }
    virtual bool ShowContextMenu(const QPoint& globalPos, TGuiBrowserCtrl* control);
    virtual bool OnDoubleClick(const QPoint& position, TGuiBrowserCtrl* control);
    virtual bool SetOpen(bool open, TGuiBrowserCtrl* control);
    // Code 200 with the node and its parent; the controls' answers OR-ed.
    virtual bool NotifyInserted();
    virtual void OnRemoved();
    virtual bool IsExpandable(const TGuiBrowserCtrl* control) const;
    virtual bool CanMoveTo(const TGuiBrowserNode* target) const;
    virtual bool CanCopyTo(const TGuiBrowserNode* target) const;
    virtual bool CanAcceptDrop(const TGuiBrowserNode* dragged) const;
    virtual bool DropMove(TGuiBrowserNode* dragged);
    virtual bool DropCopy(TGuiBrowserNode* dragged);
    virtual void AttachControl(TGuiBrowserCtrl* control);
    virtual void DetachControl(TGuiBrowserCtrl* control);
    virtual bool GetDisplayText(TGuiBrowserItemInfo& item, const TGuiBrowserCtrl* control) const;
    // FALSE: no menu.
    virtual bool FillContextMenu(QMenu& menu) const;

    const QString& GetName() const { return m_name; }
    TGuiBrowserNode* GetParent() const { return m_parent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    bool HasChildren() const { return !m_children.isEmpty(); }
    TGuiBrowserNode* GetChild(int index) const { return m_children[index]; }
    const QList<TGuiBrowserNode*>& GetChildren() const { return m_children; }
    // The node itself or any node of its subtree.
    bool Contains(const TGuiBrowserNode* node) const;
    // Pre-order from this node, exact name.
    TGuiBrowserNode* FindByName(const QString& name);
    // Appends and adopts the child; with notify, refuses a child that is this
    // node, lies below it already or lies above it, and sends 200.
    bool AddChild(TGuiBrowserNode* child, bool notify);
    // Takes this very child (not one of an equal name) out of the children,
    // without deleting it; with notify it hears OnRemoved first.
    bool RemoveChild(TGuiBrowserNode* child, bool notify);
    // Depth first: the first child of that name goes (notified) and is deleted.
    bool RemoveChildNamed(const QString& name);
    void DeleteChildren();
    TGuiTreeItemDef* GetItemDef() const { return m_itemDef; }
    void SetItemDef(TGuiTreeItemDef* definition);
    const QString& GetItemKeyField() const { return m_itemKey; }
    void SetStates(const QString& openState, const QString& displayState);
    void GetStates(QString& openState, QString& displayState) const;
    int GetImageIndex() const { return m_imageIndex; }
    int GetStateImageIndex() const { return m_stateImageIndex; }
    bool IsBold() const { return m_bold; }
    // Stores the flag and sends 206.
    void SetBold(bool bold);
    bool NotifyChildrenInserted();
    // The controls of this node, then up the parent chain while the record's
    // mode is 0; the answers OR-ed.
    int Notify(int code, TGuiBrowserNotifyInfo& info);
    // The controls of the nearest node (this one first) that has any.
    const QList<TGuiBrowserCtrl*>& FindNotifyControls() const;
    const QList<TGuiBrowserCtrl*>& GetControls() const { return m_controls; }
    // Equal names, letter case counted.
    bool operator==(const TGuiBrowserNode& other) const { return m_name == other.m_name; }

protected:
    void SetName(const QString& name) { m_name = name; }
    void SetExpandable(bool expandable) { m_expandable = expandable; }
    void SetItemKeyField(const QString& key) { m_itemKey = key; }

private:
    QString m_name;
    QString m_itemKey;
    TGuiTreeItemDef* m_itemDef = nullptr;
    TGuiBrowserNode* m_parent;
    QList<TGuiBrowserCtrl*> m_controls;
    int m_stateImageIndex = 0;
    int m_imageIndex = -1;
    QString m_openState;
    QString m_displayState;
    // Owned: deleted by DeleteChildren, RemoveChildNamed and the destructor.
    QList<TGuiBrowserNode*> m_children;
    bool m_expandable = true;
    bool m_bold = false;
};
