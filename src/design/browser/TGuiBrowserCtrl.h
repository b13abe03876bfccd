#pragma once

#include "app/docview/TCmdTarget.h"
#include "app/gui_util/TChildSorter.h"
#include "app/toolframe/TDalContentArray.h"

#include <QHash>
#include <QTreeWidget>
#include <functional>
#include <memory>

class QMenu;
class TGuiBrowserCtrlImpl;
class TGuiBrowserNode;
struct TGuiBrowserItemInfo;
struct TGuiBrowserNotifyInfo;

// The tree control that shows a tree of browser nodes. It keeps its items in
// step with the nodes through their notifications, asks each node for its
// text, image and expand button, lets a node make its children when it is
// first opened, keeps a selection of its own (Ctrl never leaves a node
// selected with a relative, Shift ranges stay among siblings), drags nodes,
// hides item kinds by the filters, offers each node's context menu and runs
// the design commands of those menus. Its one notice to its parent is the
// signal TreeNotice (207 selection changed and 204 expanded are posted, 165
// label edited is sent with its record).
class TGuiBrowserCtrl : public QTreeWidget, public TCmdTarget, public TChildSorter {
    Q_OBJECT
public:
    enum StyleFlag {
        kSelectionNotice = 1,
        kMultipleSelection = 2,
        kDoubleClickOpens = 4,
        kExpandNotice = 8,
        kDefaultStyle = 15
    };
    // Held keys of the selection rules.
    enum HeldKey { kNoKey = 0, kShiftKey = 16, kControlKey = 17 };

    // What the parent window decides the commands act on.
    using ContentsHook = std::function<int(TDalContentArray<>& out)>;
    using CurrentContentHook = std::function<TDalContentBase*()>;
    // After a design command; TRUE when the design's structure may have changed.
    using CommandDoneHook = std::function<void(bool structureChanged)>;
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;
    using NodeOrder = std::function<bool(const TGuiBrowserNode* a, const TGuiBrowserNode* b)>;

    explicit TGuiBrowserCtrl(bool showRoot, int styleFlags = kDefaultStyle, QWidget* parent = nullptr);
    ~TGuiBrowserCtrl() override;

    // A node's record: 200 inserts its item, 201 its children's, 202 removes
    // it, 204 expands or collapses, 206 sets the bold state.
    virtual int OnNodeNotify(int code, TGuiBrowserNotifyInfo* info);

    // Forgets every item, then shows the root (NULL: an empty tree).
    bool ResetTree(TGuiBrowserNode* root);
    // Without refresh only stores the root.
    bool SetRoot(TGuiBrowserNode* root, bool refresh = true);
    TGuiBrowserNode* GetRoot() const;
    // Hides and shows whole item kinds by their definitions' visibility.
    void ApplyFilters();
    void SetStyleFlags(int flags);
    int GetStyleFlags() const;
    void SetShowRoot(bool showRoot);
    bool GetShowRoot() const;

    TGuiBrowserNode* GetCurrentNode() const;
    TDalContentBase* GetCurrentContent() const;
    // The selected nodes that have an item; TRUE when any.
    bool GetSelectedNodes(QList<TGuiBrowserNode*>& out) const;
    int GetSelectedNets(TDalContentArray<>& out) const;
    int GetSelectedInstances(TDalContentArray<>& out) const;
    int GetSelectedContents(TDalContentArray<>& out) const;
    void SetSelectedNetsHook(ContentsHook hook);
    void SetSelectedInstancesHook(ContentsHook hook);
    void SetSelectedContentsHook(ContentsHook hook);
    void SetCurrentContentHook(CurrentContentHook hook);
    void SetCommandDoneHook(CommandDoneHook hook);
    void NotifyCommandDone(bool structureChanged);

    // Selects the node's item as a click would; FALSE when it has none.
    bool SelectNode(TGuiBrowserNode* node);
    void SetSelection(const QList<TGuiBrowserNode*>& nodes);
    // Sorts the children of the node and of every node below it that has an item.
    void SortChildren(TGuiBrowserNode* node, const NodeOrder& order);
    // The direct children of the current item, by their text.
    void SortSelectedChildren() override;
    void EnsureSelectionVisible();

    QTreeWidgetItem* GetItem(const TGuiBrowserNode* node) const;
    static TGuiBrowserNode* GetNode(const QTreeWidgetItem* item);
    int GetHeldKey() const;

    // Updates the menu's commands, runs it and carries out the chosen one:
    // through this control, the windows that hold it, then the main frame.
    QAction* TrackPopupMenu(QMenu& menu, const QPoint& globalPos);
    // Tests run the menus without showing them.
    void SetMenuRunner(MenuRunner runner);
    // The command through this control, its windows and the main frame; TRUE
    // when someone handled it.
    bool RouteCommand(int id, TCmdUI* update);

    // The end of a drag: nothing without a target, a beep for a drop onto the
    // dragged item, into its subtree or (moving) onto its own parent.
    bool DropNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool copy);
    // The end of a label edit: a non-empty text goes to the parent as 165.
    void EndLabelEdit(QTreeWidgetItem* item, const QString& text);
    // The item's look asked again of its node.
    void RefreshItem(QTreeWidgetItem* item);

signals:
    void TreeNotice(int code, TGuiBrowserNotifyInfo* info);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TGuiBrowserCtrlImpl;
    void AddDesignCommands();
    void OnItemExpanded(QTreeWidgetItem* item, bool open);
    void OnCurrentItemChanged(QTreeWidgetItem* current);
    // The column as wide as the widest shown label, at least the viewport:
    // long names scroll instead of being cut.
    void FitColumn();
    void FitColumnLater();
    void PostNotice(int code);
    void ShowMenuOfFirstSelected(const QPoint& globalPos);

    std::unique_ptr<TGuiBrowserCtrlImpl> m_impl;
};
