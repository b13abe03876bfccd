/*
 * Shows a list whose entries, selection and caret live in m_model; the rows of the QListWidget are
 * a copy that SyncView rewrites. Mouse and key handlers turn events into model calls and do not
 * pass them to QListWidget, whose own selection would drift from the model's. A press begins a
 * possible drag, moves place the insert mark, and the release drops. The listener methods carry
 * the model's reports back: OnChanged refreshes the rows and emits a signal, the others emit only.
 */
#include "widgets/TDragListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimerEvent>
#include <algorithm>

namespace {

constexpr int kInsertBarHeight = 4;
constexpr int kTextIndent = 2;

// Entries one font line high; grey text in a disabled list, highlight colours
// for a selected entry of an enabled one; text vertically centred.
class TDragListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics metrics(option.font);
        // The indent counts on both sides, so a text 50 pixels wide asks for 54.
        return {metrics.horizontalAdvance(index.data().toString()) + 2 * kTextIndent, metrics.height()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool enabled = option.state & QStyle::State_Enabled;
        const bool selected = enabled && (option.state & QStyle::State_Selected);
        const QPalette& palette = option.palette;
        // Colours come from the Active group whatever the state, so the list looks the same while
        // its window is inactive.
        QColor text = enabled ? palette.color(QPalette::Active, QPalette::Text) : QColor(128, 128, 128);
        QColor background = palette.color(QPalette::Active, QPalette::Base);
        if (selected) {
            text = palette.color(QPalette::Active, QPalette::HighlightedText);
            background = palette.color(QPalette::Active, QPalette::Highlight);
        }
        painter->fillRect(option.rect, background);
        const QFontMetrics metrics(option.font);
        // In a row 20 high a font line of 14 starts 3 pixels down. The lower limit of 0 keeps a
        // font taller than the row from starting above it. The ascent is added when drawing
        // because drawText takes the baseline at a point.
        const int offset = std::max(0, (option.rect.height() - metrics.height()) / 2);
        painter->setPen(text);
        painter->setFont(option.font);
        painter->drawText(
            QPoint(option.rect.left() + kTextIndent, option.rect.top() + offset + metrics.ascent()),
            index.data().toString());
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect;
            focus.backgroundColor = background;
            focus.palette = palette;
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
        }
    }
};

} // namespace

TDragListBox::TDragListBox(QWidget* parent, bool multipleSelection)
    : QListWidget(parent), m_model(multipleSelection) {
    m_model.SetListener(this);
    setSelectionMode(multipleSelection ? MultiSelection : SingleSelection);
    // Qt's own dragging and automatic scrolling stay off, since the mouse handlers and HitTest do
    // both.
    setDragEnabled(false);
    setAutoScroll(false);
    // Lets the view measure one row for all of them, which holds as long as the delegate's height
    // depends on the font alone.
    setUniformItemSizes(true);
    setItemDelegate(new TDragListDelegate(this));
}

int TDragListBox::AddString(const QString& text, const QVariant& data) {
    return Apply(kEntriesChange, [&] { return m_model.AddString(text, data); });
}

int TDragListBox::InsertString(int index, const QString& text, const QVariant& data) {
    return Apply(kEntriesChange, [&] { return m_model.InsertString(index, text, data); });
}

void TDragListBox::DeleteString(int index) {
    Apply(kEntriesChange, [&] { m_model.DeleteString(index); });
}

void TDragListBox::ResetContent() {
    Apply(kEntriesChange, [&] { m_model.ResetContent(); });
}

void TDragListBox::SelectItem(int index) {
    Apply(kSelectionChange, [&] { m_model.SelectItem(index); });
}

QList<int> TDragListBox::GetSelectedIndexes() {
    return Apply(kSelectionChange, [&] { return m_model.GetSelectedIndexes(); });
}

void TDragListBox::ClearSelection() {
    Apply(kSelectionChange, [&] { m_model.ClearSelection(); });
}

void TDragListBox::ToggleItem(int index) {
    Apply(kSelectionChange, [&] { m_model.ToggleItem(index); });
}

void TDragListBox::SelectRangeTo(int index) {
    Apply(kSelectionChange, [&] { m_model.SelectRangeTo(index); });
}

int TDragListBox::MoveItem(int from, int& target) {
    return Apply(kEntriesChange, [&] { return m_model.MoveItem(from, target); });
}

void TDragListBox::RemoveSelected() {
    Apply(kEntriesChange, [&] { m_model.RemoveSelected(); });
    setFocus();
}

void TDragListBox::RemoveAll() {
    Apply(kEntriesChange, [&] { m_model.RemoveAll(); });
}

// Answers false for an unknown id, so a caller can try it elsewhere. The selection commands call
// the model directly; the SyncView at the end brings their result into the rows.
bool TDragListBox::OnCommand(int id) {
    switch (id) {
    case kToggleSelection:
        m_model.ToggleSelection();
        break;
    case kSelectAll:
        m_model.SelectAll();
        break;
    case kReverseOrder:
        // Must come before the order changes, as in OnDropped and HandleNavigationKey.
        OnListChanging();
        m_model.ReverseOrder();
        break;
    case kRemoveSelected:
        RemoveSelected();
        break;
    case kRemoveAll:
        RemoveAll();
        break;
    default:
        return false;
    }
    SyncView();
    return true;
}

void TDragListBox::AddContextMenuItems(QMenu* menu, int, int) {
    // The entries act on several items, so a single-selection list adds none.
    if (!m_model.IsMultipleSelection())
        return;
    const auto add = [this, menu](const QString& text, int id) {
        QAction* action = menu->addAction(text);
        action->setData(id);
        // With this as the context object the connection ends when the list is destroyed, even if
        // the menu lives longer.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    };
    if (!menu->isEmpty())
        menu->addSeparator();
    add(tr("&Reverse Order"), kReverseOrder);
    menu->addSeparator();
    add(tr("&Toggle Selection"), kToggleSelection);
    add(tr("&Select All"), kSelectAll);
}

void TDragListBox::SetInsertMark(int index, bool below) {
    // OnDragging calls this for each move, and only a mark that really changes is worth a repaint.
    if (index == m_insertMark && below == m_markBelow)
        return;
    m_insertMark = index;
    m_markBelow = below;
    viewport()->update();
}

// An index within the list marks the top edge of that entry, or its lower edge when m_markBelow is
// set. Index -1 with m_markBelow marks the end of the last entry, or the top of an empty list.
// Other combinations give an empty rectangle, and no bar is painted.
QRect TDragListBox::InsertBarRect() const {
    int edge = 0;
    if (m_insertMark >= 0 && m_insertMark < count()) {
        const QRect entry = visualItemRect(item(m_insertMark));
        // QRect::bottom() is one less than top plus height; an entry at 20 that is 14 high has its
        // lower edge at 34.
        edge = m_markBelow ? entry.top() + entry.height() : entry.top();
    } else if (m_insertMark == -1 && m_markBelow) {
        if (count() > 0) {
            const QRect last = visualItemRect(item(count() - 1));
            edge = last.top() + last.height();
        }
    } else {
        return {};
    }
    // The bar is centred on the edge: edge 40 covers pixel rows 38 to 41. At edge 0 clipping
    // leaves rows 0 and 1.
    return QRect(0, edge - kInsertBarHeight / 2, viewport()->width(), kInsertBarHeight)
        .intersected(viewport()->rect());
}

TDragListBox::THit TDragListBox::HitTest(const QPoint& point, bool autoScroll) {
    THit hit;
    const QRect area = viewport()->rect();
    if (area.contains(point)) {
        // indexAt gives an invalid index where there is no entry, and its row is -1.
        hit.index = indexAt(point).row();
        if (hit.index < 0) {
            // In an empty list the last bottom is set just above the area, so every point inside
            // counts as below the last entry.
            const int lastBottom = count() > 0 ? visualItemRect(item(count() - 1)).bottom() : area.top() - 1;
            hit.belowLast = point.y() > lastBottom;
        }
        return hit;
    }
    // A point above or below the viewport hits nothing but scrolls by one step for each call, so
    // scrolling goes on only while calls arrive. Points to the left or right do not scroll.
    if (autoScroll && point.x() >= area.left() && point.x() <= area.right()) {
        if (point.y() < area.top())
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (point.y() > area.bottom())
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    return hit;
}

bool TDragListBox::OnBeginDrag(const QPoint& point, Qt::KeyboardModifiers keys) {
    // Cleared directly, without a repaint; the SetInsertMark that follows then sees a change for
    // any hit on an entry or below the last one.
    m_insertMark = -1;
    m_markBelow = false;
    const THit hit = HitTest(point, false);
    SetInsertMark(hit.index, hit.belowLast);
    m_model.BeginDrag(hit.index, keys & Qt::ControlModifier, keys & Qt::ShiftModifier);
    RestartGraceTimer();
    return true;
}

void TDragListBox::OnCancelDrag() {
    SetInsertMark(-1, false);
    // A later click without a move must not drop what the cancelled drag held.
    m_model.SetDragging(false);
    unsetCursor();
}

bool TDragListBox::OnDragging(const QPoint& point) {
    const THit hit = HitTest(point, true);
    const bool canDrop = hit.index >= 0 || hit.belowLast;
    SetInsertMark(hit.index, hit.belowLast);
    if (canDrop) {
        // Stays set when the pointer later leaves the list; only the mark and the cursor change
        // then.
        m_model.SetDragging(true);
        unsetCursor();
    } else {
        setCursor(Qt::ForbiddenCursor);
    }
    return !canDrop;
}

void TDragListBox::OnDropped(const QPoint& point) {
    SetInsertMark(-1, false);
    unsetCursor();
    const THit hit = HitTest(point, true);
    OnListChanging();
    // The drop position is the entry hit, the count for the room below the last entry (5 in a list
    // of five), or -1 for nowhere. A plain click ends here as well, but without SetDragging(true)
    // having been called since the press.
    m_model.Drop(hit.index >= 0 ? hit.index : hit.belowLast ? m_model.GetCount() : -1);
    RestartGraceTimer();
}

void TDragListBox::mousePressEvent(QMouseEvent* event) {
    // Other buttons are swallowed, so a right click leaves the selection as it is.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_pressPoint = event->position().toPoint();
    m_moved = false;
    // The model hears of the press at once, before it is known whether a click or a drag follows.
    m_tracking = OnBeginDrag(m_pressPoint, event->modifiers());
}

void TDragListBox::mouseMoveEvent(QMouseEvent* event) {
    if (!m_tracking || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // A hand that trembles while clicking does not drag.
    if (!m_moved && (point - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    // With a drag distance of 10 a move by (4, 5) counts 9 and is ignored, while (6, 5) counts 11
    // and starts the drag. Once set, the flag lets the pointer come back to the start and still
    // drag.
    m_moved = true;
    OnDragging(point);
}

void TDragListBox::mouseReleaseEvent(QMouseEvent* event) {
    // Escape has already cleared m_tracking, so the release after a cancelled drag drops nothing.
    if (event->button() != Qt::LeftButton || !m_tracking)
        return;
    m_tracking = false;
    OnDropped(event->position().toPoint());
}

// A double click selects nothing; a derived list gives it a meaning.
void TDragListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void TDragListBox::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Escape is taken only during a press; otherwise it goes on to the parent class like other
    // keys without a meaning here.
    if (m_tracking && event->key() == Qt::Key_Escape) {
        m_tracking = false;
        OnCancelDrag();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (event->modifiers() & Qt::ControlModifier)
            RemoveAll();
        else
            RemoveSelected();
        return;
    case Qt::Key_Space:
        m_model.SpaceKey(shift);
        return;
    default:
        // QWidget's handler is called instead of QListWidget's, which would move the current row
        // and the selection without the model knowing.
        if (!HandleNavigationKey(event))
            QWidget::keyPressEvent(event);
    }
}

int TDragListBox::PageRows() const {
    // The hint is -1 for an empty list, which then counts as one row a page. A viewport 100 high
    // with rows of 14 holds 7 full rows.
    const int row = sizeHintForRow(0);
    return row > 0 ? std::max(1, viewport()->height() / row) : 1;
}

bool TDragListBox::HandleNavigationKey(QKeyEvent* event) {
    // A missing caret (-1) counts as row 0 for the steps. Down is the exception: it goes to row 0
    // then and not to row 1.
    const int caret = std::max(0, m_model.GetCaret());
    const int last = m_model.GetCount() - 1;
    int next;
    switch (event->key()) {
    case Qt::Key_Up:
        next = caret - 1;
        break;
    case Qt::Key_Down:
        next = m_model.GetCaret() < 0 ? 0 : caret + 1;
        break;
    case Qt::Key_PageUp:
        // One row less than a page, so with 7 visible rows the caret moves by 6 and one row stays
        // in view as a link.
        next = caret - (PageRows() - 1);
        break;
    case Qt::Key_PageDown:
        next = caret + (PageRows() - 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = last;
        break;
    default:
        return false;
    }
    // In an empty list the key is used up without effect. This also protects the clamp below,
    // whose upper limit must not be less than its lower one.
    if (last < 0)
        return true;
    OnListChanging();
    // Steps past an end stop there: with 10 entries and the caret at 8, a step of 6 gives 14 and
    // is cut to 9.
    m_model.NavigateTo(std::clamp(next, 0, last), event->modifiers() & Qt::ShiftModifier);
    scrollToItem(item(m_model.GetCaret()));
    return true;
}

void TDragListBox::RestartGraceTimer() {
    // Starting a running timer begins it anew, so the time counts from the latest press or drop.
    m_model.SetGraceExpired(false);
    m_graceTimer.start(kGraceMilliseconds, this);
}

void TDragListBox::timerEvent(QTimerEvent* event) {
    // The view runs timers of its own, which must reach the base class.
    if (event->timerId() != m_graceTimer.timerId()) {
        QListWidget::timerEvent(event);
        return;
    }
    // A QBasicTimer repeats until it is stopped, and the grace time is to end only once.
    m_graceTimer.stop();
    m_model.SetGraceExpired(true);
}

void TDragListBox::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    // Drawn after the base class, so that the bar lies on top of the entries.
    const QRect bar = InsertBarRect();
    if (bar.isEmpty())
        return;
    // The half-tone bar inverts what lies under it, like a drag cursor.
    QPainter painter(viewport());
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(bar, QBrush(Qt::white, Qt::Dense4Pattern));
}

void TDragListBox::SyncView() {
    const int entries = m_model.GetCount();
    // Rows are reused by position: surplus ones go from the end and missing ones are added blank,
    // then the loop fills them all. With 5 rows and 3 entries rows 4 and 3 are deleted; takeItem
    // leaves the deletion to the caller.
    while (count() > entries)
        delete takeItem(count() - 1);
    while (count() < entries)
        addItem(new QListWidgetItem);
    for (int i = 0; i < entries; ++i) {
        QListWidgetItem* entry = item(i);
        // Text and selection are written only where they differ, so rows that stay the same report
        // no change.
        if (entry->text() != m_model.GetText(i))
            entry->setText(m_model.GetText(i));
        entry->setData(Qt::UserRole, m_model.GetItemData(i));
        if (entry->isSelected() != m_model.IsSelected(i))
            entry->setSelected(m_model.IsSelected(i));
    }
    const int caret = m_model.GetCaret();
    // NoUpdate moves the current row without selecting it; the selection was set above from the
    // model. A caret of -1 leaves no current row.
    if (currentRow() != caret)
        setCurrentRow(caret, QItemSelectionModel::NoUpdate);
}

void TDragListBox::OnChanged() {
    // The rows are brought up to date first, so that slots of changed() see a view that matches
    // the model.
    SyncView();
    emit changed();
}

void TDragListBox::OnItemRemoved(int index, bool moreToCome) {
    emit itemRemoved(index, moreToCome);
}

void TDragListBox::OnItemMoved(int from, int requested) {
    emit itemMoved(from, requested);
}
