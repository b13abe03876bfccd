/*
 * Measures the widest entry of a list and sets up horizontal scrolling; the extent is worked out
 * anew on each call, so call again after entries change.
 */
#include "app/gui_util/ListBoxExtent.h"

#include <QFontMetrics>
#include <QListWidget>

namespace {

constexpr int kExtentMargin = 6;

} // namespace

void ResetListBox(QListWidget* list) {
    if (!list)
        return;
    list->clear();
    UpdateListBoxExtent(list);
}

int UpdateListBoxExtent(QListWidget* list) {
    if (!list)
        return 0;
    const QFontMetrics metrics(list->font());
    // Starts below zero to tell an empty list (extent 0) from one holding only empty texts (0 + 6
    // = 6).
    int widest = -1;
    for (int i = 0; i < list->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(list->item(i)->text()));
    const int extent = widest < 0 ? 0 : widest + kExtentMargin;
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    return extent;
}
