#pragma once

#include <QList>
#include <QTreeWidget>

// A list (one row per top-level item) that passes its mouse clicks and
// dropped files on to its parent, in the parent's coordinates, after its own
// handling.
class TListCtrl : public QTreeWidget {
public:
    explicit TListCtrl(QWidget* parent = nullptr);

    // -1 when the list is empty or nothing is selected.
    int GetFirstSelectedItem() const;
    // Appends the selected rows in order; returns the size of out.
    int GetSelectedItems(QList<quint16>& out) const;
    // The row under a point in screen coordinates, or -1.
    int ItemFromScreenPoint(int x, int y) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ForwardToParent(QMouseEvent* event);
};
