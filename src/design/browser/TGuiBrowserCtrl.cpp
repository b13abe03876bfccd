/*
 * Shows a tree of browser nodes as rows and turns user input into node calls, commands and
 * notices. Each row stores its node's address and a map leads back from node to row, so a node
 * without a row is simply not in the map. The selection is a list of nodes kept apart from Qt's
 * own. Nodes report their changes through OnNodeNotify, and listeners are told through TreeNotice.
 * The nodes are not owned here, so the root must be detached before it is freed or replaced.
 */
#include "design/browser/TGuiBrowserCtrl.h"

#include "app/docview/TCommandRouter.h"
#include "app/gui_util/Beep.h"
#include "app/gui_util/TWaitCursor.h"
#include "app/mainwin/THVRMainWin.h"
#include "design/browser/TGuiBrowserCtrlImpl.h"
#include "design/browser/TGuiBrowserNode.h"
#include "design/browser/TGuiHierTreeNode.h"
#include "design/browser/TGuiTreeItemDefTable.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace {

// Marks a drag as one of browser nodes; dragEnterEvent turns down any other format.
const QString kNodeMimeType = QStringLiteral("application/x-halvaro-browser-node");

// The label editor: the new text goes to the control, never into the item.
class TLabelEditDelegate : public QStyledItemDelegate {
public:
    explicit TLabelEditDelegate(TGuiBrowserCtrl* control)
        : QStyledItemDelegate(control), m_control(control) {}

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_control->EndLabelEdit(m_control->itemFromIndex(index), line->text());
    }

private:
    TGuiBrowserCtrl* m_control;
};

// Control wins when both keys are held.
int HeldKeyOf(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ControlModifier)
        return TGuiBrowserCtrl::kControlKey;
    return (modifiers & Qt::ShiftModifier) ? TGuiBrowserCtrl::kShiftKey : TGuiBrowserCtrl::kNoKey;
}

} // namespace

TGuiBrowserCtrl::TGuiBrowserCtrl(bool showRoot, int styleFlags, QWidget* parent)
    : QTreeWidget(parent), m_impl(std::make_unique<TGuiBrowserCtrlImpl>(this, showRoot, styleFlags)) {
    setHeaderHidden(true);
    setColumnCount(1);
    // Qt's selection is off because the control keeps and paints its own list.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setItemDelegate(new TLabelEditDelegate(this));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setIconSize(QSize(TGuiImageList::kWidth, TGuiImageList::kHeight));
    setUniformRowHeights(true);
    // The column's width is set by FitColumn; a stretching last section would override it.
    header()->setStretchLastSection(false);
    // The default runner blocks until the menu closes; SetMenuRunner can replace it.
    m_impl->menuRunner = [](QMenu& menu, const QPoint& globalPos) { return menu.exec(globalPos); };
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OnItemExpanded(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { OnItemExpanded(item, false); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OnCurrentItemChanged(current); });
    AddDesignCommands();
}

TGuiBrowserCtrl::~TGuiBrowserCtrl() {
    // The root can outlive the control and would otherwise keep a pointer to it.
    if (m_impl->root != nullptr)
        m_impl->root->DetachControl(this);
}

// Answers 1 when the notice had an effect on the rows and 0 when it had none, for instance because
// the node has no row.
int TGuiBrowserCtrl::OnNodeNotify(int code, TGuiBrowserNotifyInfo* info) {
    if (info == nullptr || info->node == nullptr)
        return 0;
    TGuiBrowserNode* node = info->node;
    QTreeWidgetItem* item = m_impl->items.value(node, nullptr);
    switch (code) {
    case kNotifyNodeInserted:
        return m_impl->InsertNode(info->parent, node, nullptr) ? 1 : 0;
    case kNotifyChildrenInserted:
        m_impl->InsertChildren(node, m_impl->ChildParentItem(node));
        return node->HasChildren() ? 1 : 0;
    case kNotifyNodeDeleted:
        return m_impl->RemoveNode(node) ? 1 : 0;
    case kNotifyNodeExpand:
        if (item == nullptr)
            return 0;
        // A toggle opens a closed row and closes an open one; any mode but kExpand and kToggle
        // closes. A real change makes Qt signal it, which leads to OnItemExpanded and so to the
        // node.
        item->setExpanded(info->mode == kExpand || (info->mode == kToggle && !item->isExpanded()));
        return 1;
    case kNotifyNodeBold:
        if (item == nullptr)
            return 0;
        // Refreshes the whole row, not only its font.
        RefreshItem(item);
        return 1;
    default:
        return 0;
    }
}

void TGuiBrowserCtrl::RefreshItem(QTreeWidgetItem* item) {
    TGuiBrowserNode* node = GetNode(item);
    if (node == nullptr)
        return;
    TGuiBrowserItemInfo info;
    node->GetDisplayText(info, this);
    item->setText(0, info.text);
    const TGuiTreeItemDefTable* table = TGuiTreeItemDefTable::GetTreeItemDefTable();
    // Without a table the row gets an empty icon but keeps its text.
    const TGuiImageList* images =
        table != nullptr ? table->GetImageList(TGuiTreeItemDefTable::kNormalImages) : nullptr;
    item->setIcon(0, images != nullptr ? images->GetIcon(info.image) : QIcon());
    // The arrow follows what the node says of itself, so a row can offer to open before it has any
    // child rows.
    item->setChildIndicatorPolicy(info.hasChildren ? QTreeWidgetItem::ShowIndicator
                                                   : QTreeWidgetItem::DontShowIndicator);
    // Most items keep the default font.
    if (node->IsBold() || item->data(0, Qt::FontRole).isValid()) {
        // A row that was bold once has a font of its own, passes the test again and so can return
        // to regular.
        QFont font = item->font(0);
        font.setBold(node->IsBold());
        item->setFont(0, font);
    }
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

bool TGuiBrowserCtrl::ResetTree(TGuiBrowserNode* root) {
    // While the flag is set, OnCurrentItemChanged ignores the changes of current row that clear()
    // causes. The old value is put back so that nested calls work.
    const bool wasRemoving = std::exchange(m_impl->removing, true);
    // Emptied before the rows are deleted, so that no lookup can return a dead one.
    m_impl->items.clear();
    clear();
    m_impl->removing = wasRemoving;
    // These refer to the old tree and must not outlive its rows.
    m_impl->current = nullptr;
    m_impl->anchor = nullptr;
    m_impl->selection.clear();
    // SetRoot answers false for null, but an emptied tree is a success here.
    if (root == nullptr) {
        SetRoot(nullptr);
        return true;
    }
    const bool set = SetRoot(root);
    FitColumnLater();
    return set;
}

bool TGuiBrowserCtrl::SetRoot(TGuiBrowserNode* root, bool refresh) {
    // Without a refresh only the pointer changes: nothing is attached or detached and the rows
    // stay.
    if (!refresh) {
        m_impl->root = root;
        return true;
    }
    // The old root is released before the new one is stored, while its address is still known.
    if (m_impl->root != nullptr)
        m_impl->root->DetachControl(this);
    m_impl->root = root;
    if (root == nullptr)
        return false;
    root->AttachControl(this);
    // With a hidden root its children become the top rows and no row is inserted for the root
    // itself.
    if (m_impl->showRoot) {
        m_impl->InsertNode(nullptr, root, invisibleRootItem());
    } else {
        for (TGuiBrowserNode* child : root->GetChildren())
            m_impl->InsertNode(root, child, invisibleRootItem());
    }
    return true;
}

TGuiBrowserNode* TGuiBrowserCtrl::GetRoot() const {
    return m_impl->root;
}

void TGuiBrowserCtrl::ApplyFilters() {
    const TWaitCursor wait;
    if (m_impl->root != nullptr)
        m_impl->RefreshVisibility(m_impl->root, false);
}

void TGuiBrowserCtrl::SetStyleFlags(int flags) {
    // Replaces the whole set, so a caller who wants to change one flag must combine it with
    // GetStyleFlags.
    m_impl->styleFlags = flags;
}

int TGuiBrowserCtrl::GetStyleFlags() const {
    return m_impl->styleFlags;
}

void TGuiBrowserCtrl::SetShowRoot(bool showRoot) {
    // Existing rows stay as they are; the flag is read when a root is next set.
    m_impl->showRoot = showRoot;
}

bool TGuiBrowserCtrl::GetShowRoot() const {
    return m_impl->showRoot;
}

TGuiBrowserNode* TGuiBrowserCtrl::GetCurrentNode() const {
    return m_impl->current;
}

TDalContentBase* TGuiBrowserCtrl::GetCurrentContent() const {
    // A hook replaces the built-in answer entirely, and passing an empty hook brings that answer
    // back. The three selection getters work the same way.
    if (m_impl->currentContentHook)
        return m_impl->currentContentHook();
    // A current node that is not a TGuiHierTreeNode has no content to give, so the answer is null.
    auto* node = dynamic_cast<TGuiHierTreeNode*>(m_impl->current);
    return node != nullptr ? node->GetContent() : nullptr;
}

bool TGuiBrowserCtrl::GetSelectedNodes(QList<TGuiBrowserNode*>& out) const {
    out.clear();
    for (TGuiBrowserNode* node : m_impl->selection)
        if (m_impl->items.value(node, nullptr) != nullptr)
            out.append(node);
    return !out.isEmpty();
}

int TGuiBrowserCtrl::GetSelectedNets(TDalContentArray<>& out) const {
    if (m_impl->netsHook)
        return m_impl->netsHook(out);
    return m_impl->SelectedContents(out, [](const TDalContentBase* content) { return content->IsNet(); });
}

int TGuiBrowserCtrl::GetSelectedInstances(TDalContentArray<>& out) const {
    if (m_impl->instancesHook)
        return m_impl->instancesHook(out);
    return m_impl->SelectedContents(out,
                                    [](const TDalContentBase* content) { return content->IsInstance(); });
}

int TGuiBrowserCtrl::GetSelectedContents(TDalContentArray<>& out) const {
    if (m_impl->contentsHook)
        return m_impl->contentsHook(out);
    return m_impl->SelectedContents(out, [](const TDalContentBase*) { return true; });
}

void TGuiBrowserCtrl::SetSelectedNetsHook(ContentsHook hook) {
    m_impl->netsHook = std::move(hook);
}

void TGuiBrowserCtrl::SetSelectedInstancesHook(ContentsHook hook) {
    m_impl->instancesHook = std::move(hook);
}

void TGuiBrowserCtrl::SetSelectedContentsHook(ContentsHook hook) {
    m_impl->contentsHook = std::move(hook);
}

void TGuiBrowserCtrl::SetCurrentContentHook(CurrentContentHook hook) {
    m_impl->currentContentHook = std::move(hook);
}

void TGuiBrowserCtrl::SetCommandDoneHook(CommandDoneHook hook) {
    m_impl->commandDoneHook = std::move(hook);
}

void TGuiBrowserCtrl::NotifyCommandDone(bool structureChanged) {
    if (m_impl->commandDoneHook)
        m_impl->commandDoneHook(structureChanged);
}

bool TGuiBrowserCtrl::SelectNode(TGuiBrowserNode* node) {
    // A node without a row, such as a hidden root, cannot be selected.
    QTreeWidgetItem* item = GetItem(node);
    if (item == nullptr)
        return false;
    m_impl->UpdateSelection(item, true);
    return true;
}

void TGuiBrowserCtrl::SetSelection(const QList<TGuiBrowserNode*>& nodes) {
    // The old nodes must be unpainted while the list still holds them; afterwards they could no
    // longer be found.
    m_impl->Paint(false);
    m_impl->selection.clear();
    for (TGuiBrowserNode* node : nodes)
        if (node != nullptr && !m_impl->selection.contains(node))
            m_impl->selection.append(node);
    m_impl->Paint(true);
}

namespace {

// An item that sorts by the control's node order, else by its text.
bool LessByNodes(const TGuiBrowserCtrl::NodeOrder& order, const QTreeWidgetItem* a,
                 const QTreeWidgetItem* b) {
    const TGuiBrowserNode* left = TGuiBrowserCtrl::GetNode(a);
    const TGuiBrowserNode* right = TGuiBrowserCtrl::GetNode(b);
    // The node order applies only when both rows have a node; otherwise their texts are compared.
    if (order && left != nullptr && right != nullptr)
        return order(left, right);
    return a->text(0) < b->text(0);
}

void SortItemChildren(QTreeWidgetItem* item, const TGuiBrowserCtrl::NodeOrder& order) {
    QList<QTreeWidgetItem*> children = item->takeChildren();
    QList<QTreeWidgetItem*> expanded;
    const std::function<void(QTreeWidgetItem*)> note = [&](QTreeWidgetItem* at) {
        if (at->isExpanded())
            expanded.append(at);
        for (int i = 0; i < at->childCount(); ++i)
            note(at->child(i));
    };
    for (QTreeWidgetItem* child : children)
        note(child);
    // Stable, so rows that compare equal keep their present order.
    std::stable_sort(
        children.begin(), children.end(),
        [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return LessByNodes(order, a, b); });
    item->addChildren(children);
    for (QTreeWidgetItem* at : expanded)
        at->setExpanded(true);
}

} // namespace

void TGuiBrowserCtrl::SortChildren(TGuiBrowserNode* node, const NodeOrder& order) {
    // A hidden root has no row, so its children are found under Qt's invisible root item.
    QTreeWidgetItem* item = node == m_impl->root && !m_impl->showRoot ? invisibleRootItem() : GetItem(node);
    if (item == nullptr)
        return;
    // Taking rows out and putting them back can move the current row, which must not count as a
    // choice by the user.
    const bool wasRemoving = std::exchange(m_impl->removing, true);
    const std::function<void(QTreeWidgetItem*)> sortBelow = [&](QTreeWidgetItem* at) {
        // Each level is sorted before the walk goes down to the next one.
        SortItemChildren(at, order);
        for (int i = 0; i < at->childCount(); ++i)
            sortBelow(at->child(i));
    };
    sortBelow(item);
    m_impl->removing = wasRemoving;
}

void TGuiBrowserCtrl::SortSelectedChildren() {
    if (QTreeWidgetItem* item = currentItem()) {
        const bool wasRemoving = std::exchange(m_impl->removing, true);
        // Sorts one level only and by text, since the order passed is empty.
        SortItemChildren(item, {});
        m_impl->removing = wasRemoving;
    }
}

void TGuiBrowserCtrl::EnsureSelectionVisible() {
    if (QTreeWidgetItem* item = currentItem())
        scrollToItem(item);
}

QTreeWidgetItem* TGuiBrowserCtrl::GetItem(const TGuiBrowserNode* node) const {
    return m_impl->items.value(node, nullptr);
}

TGuiBrowserNode* TGuiBrowserCtrl::GetNode(const QTreeWidgetItem* item) {
    // The address is stored as a number in the user data; a row without it reads as 0 and gives
    // null.
    return item != nullptr ? reinterpret_cast<TGuiBrowserNode*>(item->data(0, Qt::UserRole).value<quintptr>())
                           : nullptr;
}

int TGuiBrowserCtrl::GetHeldKey() const {
    return m_impl->heldKey;
}

void TGuiBrowserCtrl::SetMenuRunner(MenuRunner runner) {
    m_impl->menuRunner = std::move(runner);
}

// With an update object the question is whether the command is available, without one the command
// is carried out. The first taker wins: this control, then its parents from the inside out, then
// the main window's router.
bool TGuiBrowserCtrl::RouteCommand(int id, TCmdUI* update) {
    if (OnCmdMsg(id, update))
        return true;
    for (QWidget* widget = parentWidget(); widget != nullptr; widget = widget->parentWidget())
        if (auto* target = dynamic_cast<TCmdTarget*>(widget);
            target != nullptr && target->OnCmdMsg(id, update))
            return true;
    THVRMainWin* main = GetMainWin();
    if (main == nullptr)
        return false;
    return update != nullptr ? main->GetCommandRouter().RouteUpdate(id, *update)
                             : main->GetCommandRouter().RouteCommand(id);
}

QAction* TGuiBrowserCtrl::TrackPopupMenu(QMenu& menu, const QPoint& globalPos) {
    // Submenus are handled by calling itself, so nested entries are updated too.
    const std::function<void(QMenu&)> update = [&](QMenu& at) {
        for (QAction* action : at.actions()) {
            if (action->menu() != nullptr) {
                update(*action->menu());
                continue;
            }
            const int id = action->data().toInt();
            TCmdUI ui(id);
            // Such entries keep the state they were built with: those without an id, separators,
            // entries already disabled and commands that nobody answers for.
            if (id == 0 || action->isSeparator() || !action->isEnabled() || !RouteCommand(id, &ui))
                continue;
            action->setEnabled(ui.IsEnabled());
            // Must come before setChecked, which Qt ignores on an action that is not checkable.
            action->setCheckable(ui.IsCheckSet());
            action->setChecked(ui.IsChecked());
        }
    };
    update(menu);
    QAction* chosen = m_impl->menuRunner(menu, globalPos);
    // The menu returns null when it is dismissed. An entry with id 0 is returned to the caller
    // without being routed.
    if (chosen != nullptr && chosen->data().toInt() != 0)
        RouteCommand(chosen->data().toInt(), nullptr);
    return chosen;
}

bool TGuiBrowserCtrl::DropNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool copy) {
    TGuiBrowserNode* node = GetNode(dragged);
    if (node == nullptr)
        return false;
    if (target == nullptr) {
        // The drop found no item: a top item's parent would be none.
        if (dragged->parent() == nullptr)
            Beep();
        return false;
    }
    TGuiBrowserNode* onto = GetNode(target);
    // A node cannot go onto itself or into its own subtree, which would close the tree into a
    // loop.
    if (target == dragged || onto == nullptr || node->Contains(onto)) {
        Beep();
        return false;
    }
    // Decided before the parent test, so a copy onto the node's own parent is allowed where a move
    // there would change nothing.
    if (copy)
        return onto->DropCopy(node);
    if (target == dragged->parent()) {
        Beep();
        return false;
    }
    return onto->DropMove(node);
}

void TGuiBrowserCtrl::EndLabelEdit(QTreeWidgetItem* item, const QString& text) {
    TGuiBrowserNode* node = GetNode(item);
    // An empty text counts as no edit, and the listeners hear nothing.
    if (node == nullptr || text.isEmpty())
        return;
    TGuiBrowserNotifyInfo info(kNotifyLabelEdited);
    info.node = node;
    info.text = text;
    // Sent at once and not queued, because the info lives on this stack frame. Its code is inside
    // the info; the first argument is 0.
    emit TreeNotice(0, &info);
}

void TGuiBrowserCtrl::OnItemExpanded(QTreeWidgetItem* item, bool open) {
    TGuiBrowserNode* node = GetNode(item);
    if (node == nullptr)
        return;
    {
        // Opening may take long, so the wait cursor covers just this step.
        const TWaitCursor wait;
        node->SetOpen(open, this);
    }
    // SetOpen can change the rows, so the row is looked up again and not taken from the argument.
    if (QTreeWidgetItem* still = GetItem(node))
        RefreshItem(still);
    FitColumnLater();
    if (m_impl->styleFlags & kExpandNotice)
        PostNotice(kNotifyNodeExpand);
}

void TGuiBrowserCtrl::FitColumn() {
    // Cleared first, so that a fit still waiting in the timer finds its work done when a resize
    // got here earlier.
    m_impl->fitPending = false;
    // The column is at least as wide as the view and grows with its rows: a hint of 420 in a view
    // of 300 gives 420, a hint of 200 gives 300.
    header()->resizeSection(0, std::max(sizeHintForColumn(0), viewport()->width()));
}

void TGuiBrowserCtrl::FitColumnLater() {
    // Only the first call starts the timer, so many rows opened in one go lead to a single fit.
    // The timer is bound to this control and dies with it.
    if (!std::exchange(m_impl->fitPending, true))
        QTimer::singleShot(0, this, [this] {
            if (m_impl->fitPending)
                FitColumn();
        });
}

void TGuiBrowserCtrl::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    FitColumn();
}

void TGuiBrowserCtrl::OnCurrentItemChanged(QTreeWidgetItem* current) {
    // Changes made by the code itself and the loss of the current row are not choices by the user.
    if (m_impl->removing || current == nullptr)
        return;
    // The second argument is false here, where SelectNode passes true for a selection made by
    // code.
    m_impl->UpdateSelection(current, false);
    if (m_impl->styleFlags & kSelectionNotice)
        PostNotice(kNotifySelectionChanged);
}

void TGuiBrowserCtrl::PostNotice(int code) {
    // Queued, so listeners run after the present event is finished and may rebuild the tree
    // without removing rows still in use.
    QMetaObject::invokeMethod(
        this, [this, code] { emit TreeNotice(code, nullptr); }, Qt::QueuedConnection);
}

void TGuiBrowserCtrl::ShowMenuOfFirstSelected(const QPoint& globalPos) {
    QList<TGuiBrowserNode*> nodes;
    // The first selected node that has a row shows its menu; without a selection there is none.
    if (GetSelectedNodes(nodes))
        nodes.front()->ShowContextMenu(globalPos, this);
}

void TGuiBrowserCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The menu of the selection, which the right click leaves as it is.
        ShowMenuOfFirstSelected(event->globalPosition().toPoint());
        return;
    }
    // Must be recorded before the base class handles the press, because that can move the current
    // row and so run UpdateSelection.
    m_impl->heldKey = HeldKeyOf(event->modifiers());
    QTreeWidget::mousePressEvent(event);
}

void TGuiBrowserCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    // The node acts before the base class, which handles the double click in any case.
    if (item != nullptr && (m_impl->styleFlags & kDoubleClickOpens) && event->button() == Qt::LeftButton)
        if (TGuiBrowserNode* node = GetNode(item))
            node->OnDoubleClick(event->position().toPoint(), this);
    QTreeWidget::mouseDoubleClickEvent(event);
}

void TGuiBrowserCtrl::keyPressEvent(QKeyEvent* event) {
    // A press of the modifier itself is told by its key code. For other keys the modifiers held
    // with them decide, so Shift with an arrow key gives kShiftKey.
    if (event->key() == Qt::Key_Control)
        m_impl->heldKey = kControlKey;
    else if (event->key() == Qt::Key_Shift)
        m_impl->heldKey = kShiftKey;
    else
        m_impl->heldKey = HeldKeyOf(event->modifiers());
    QTreeWidget::keyPressEvent(event);
}

void TGuiBrowserCtrl::keyReleaseEvent(QKeyEvent* event) {
    m_impl->heldKey = kNoKey;
    QTreeWidget::keyReleaseEvent(event);
}

void TGuiBrowserCtrl::focusInEvent(QFocusEvent* event) {
    // A key released while another window had the focus sent no release here, so the stored state
    // may be stale.
    m_impl->heldKey = kNoKey;
    QTreeWidget::focusInEvent(event);
}

void TGuiBrowserCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's menu came with the button press.
    if (event->reason() != QContextMenuEvent::Mouse)
        ShowMenuOfFirstSelected(event->globalPos());
    // Accepting keeps the event from being passed on to the parent widget.
    event->accept();
}

void TGuiBrowserCtrl::startDrag(Qt::DropActions) {
    QTreeWidgetItem* item = currentItem();
    if (item == nullptr || GetNode(item) == nullptr)
        return;
    // The drop works from this pointer and not from the dragged data, whose format serves as the
    // test on entry.
    m_impl->dragItem = item;
    auto* data = new QMimeData();
    data->setData(kNodeMimeType, QByteArray::number(reinterpret_cast<quintptr>(GetNode(item))));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(item->icon(0).pixmap(iconSize()));
    // Blocks until the drag ends, so the pointer is valid for exactly that long.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    m_impl->dragItem = nullptr;
}

void TGuiBrowserCtrl::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags from this very control are taken, so a node address from another control or
    // program does not get in.
    if (event->source() == this && event->mimeData()->hasFormat(kNodeMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TGuiBrowserCtrl::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
    // Accepts even where the base class refuses, which leaves the decision to DropNode, with its
    // beep.
    event->accept();
}

void TGuiBrowserCtrl::dropEvent(QDropEvent* event) {
    // The null test covers a drag that did not begin in startDrag.
    if (event->source() != this || m_impl->dragItem == nullptr) {
        event->ignore();
        return;
    }
    // A drop on the empty area passes a null target, which DropNode handles; the Control key makes
    // it a copy.
    DropNode(m_impl->dragItem, itemAt(event->position().toPoint()),
             (event->modifiers() & Qt::ControlModifier) != 0);
    // The drag's source is told that nothing was moved, since any change was already made by the
    // nodes in DropNode.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}
