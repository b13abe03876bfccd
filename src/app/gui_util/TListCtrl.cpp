#include "app/gui_util/TListCtrl.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

TListCtrl::TListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
}

int TListCtrl::GetFirstSelectedItem() const {
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

int TListCtrl::GetSelectedItems(QList<quint16>& out) const {
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            out.append(static_cast<quint16>(row));
    }
    return static_cast<int>(out.size());
}

int TListCtrl::ItemFromScreenPoint(int x, int y) const {
    const QPoint local = viewport()->mapFromGlobal(QPoint(x, y));
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (visualItemRect(topLevelItem(row)).contains(local))
            return row;
    }
    return -1;
}

void TListCtrl::ForwardToParent(QMouseEvent* event) {
    QWidget* target = parentWidget();
    if (!target)
        return;
    const QPointF at = target->mapFromGlobal(event->globalPosition());
    // The copy keeps the device and the time of the original: Qt takes the
    // last press it delivered as the first half of a double-click, and a copy
    // stamped 0 would keep the user's second press from making one.
    QMouseEvent copy(event->type(), at, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers(), event->pointingDevice());
    copy.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(target, &copy);
}

void TListCtrl::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    ForwardToParent(event);
}

void TListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    ForwardToParent(event);
}

void TListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    ForwardToParent(event);
}

// Dragged files are taken here and handed to the parent on the drop.
void TListCtrl::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && parentWidget())
        event->acceptProposedAction();
    else
        QTreeWidget::dragEnterEvent(event);
}

void TListCtrl::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls() && parentWidget())
        event->acceptProposedAction();
    else
        QTreeWidget::dragMoveEvent(event);
}

void TListCtrl::dropEvent(QDropEvent* event) {
    QWidget* target = parentWidget();
    if (!target || !event->mimeData()->hasUrls()) {
        QTreeWidget::dropEvent(event);
        return;
    }
    const QPointF at = target->mapFromGlobal(viewport()->mapToGlobal(event->position()));
    QDropEvent copy(at, event->possibleActions(), event->mimeData(), event->buttons(), event->modifiers());
    // The application delivers drop events only from a drag in progress, so
    // the parent's handler is called directly.
    static_cast<QObject*>(target)->event(&copy);
    event->setAccepted(copy.isAccepted());
}
