#pragma once

#include "widgets/TDragListModel.h"

#include <QBasicTimer>
#include <QListWidget>
#include <type_traits>

class QMenu;

// A list whose entries the user reorders by dragging, one or a whole
// selection at once. A press starts the drag, moves draw a 4-pixel insertion
// bar before the entry under the pointer (or below the last entry), the
// release drops the selection there; Escape cancels. For a second after a
// click or drop, a plain press on a selected entry keeps the selection so it
// can be dragged together. Delete or Backspace removes the selected entries
// (with Ctrl all). The entries and every rule live in the model; this window
// presents them and turns mouse and keys into its operations.
class TDragListBox : public QListWidget, private TDragListListener {
    Q_OBJECT
public:
    enum Command {
        kToggleSelection = 9038,
        kSelectAll = 9039,
        kReverseOrder = 9042,
        kRemoveSelected = 40072,
        kRemoveAll = 29045
    };
    static constexpr int kGraceMilliseconds = 1000;

    explicit TDragListBox(QWidget* parent = nullptr, bool multipleSelection = true);

    const TDragListModel& Model() const { return m_model; }

    int GetCount() const { return m_model.GetCount(); }
    QString GetText(int index) const { return m_model.GetText(index); }
    int AddString(const QString& text, const QVariant& data = QVariant());
    int InsertString(int index, const QString& text, const QVariant& data = QVariant());
    void DeleteString(int index);
    void ResetContent();

    virtual void SelectItem(int index);
    QList<int> GetSelectedIndexes();
    void ClearSelection();
    void ToggleItem(int index);
    void SelectRangeTo(int index);
    bool IsItemSelected(int index) const { return m_model.IsSelected(index); }
    int MoveItem(int from, int& target);

    void RemoveSelected();
    void RemoveAll();
    // The commands above; TRUE when the id is one of them.
    virtual bool OnCommand(int id);
    // Multiple selection only: "&Reverse Order", "&Toggle Selection" and
    // "&Select All", after a separator when the menu has entries. The actions
    // carry their command ids and act on this list.
    virtual void AddContextMenuItems(QMenu* menu, int x, int y);

    // The insertion bar before index, or after it with below (index -1 with
    // below: after the last entry; -1 alone: none).
    virtual void SetInsertMark(int index, bool below);
    int GetInsertMark() const { return m_insertMark; }
    bool IsMarkBelow() const { return m_markBelow; }
    // Where the bar stands in the viewport; empty without one.
    QRect InsertBarRect() const;
    // The running grace timer's id (0 when it is not running).
    int GraceTimerId() const { return m_graceTimer.timerId(); }

signals:
    void changed();
    void itemRemoved(int index, bool moreToCome);
    void itemMoved(int from, int requested);

protected:
    // The drag protocol; points in viewport coordinates.
    virtual bool OnBeginDrag(const QPoint& point, Qt::KeyboardModifiers keys);
    virtual void OnCancelDrag();
    // TRUE when the pointer may not drop here.
    virtual bool OnDragging(const QPoint& point);
    virtual void OnDropped(const QPoint& point);
    // Before entries are added, removed or moved, or the caret moves.
    virtual void OnListChanging() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct THit {
        int index = -1;
        bool belowLast = false;
    };

    enum TChange { kSelectionChange, kEntriesChange };
    // Runs a change of the model and shows its result; a change to the
    // entries lets a derived list prepare first.
    template <typename Change> auto Apply(TChange kind, Change change) {
        if (kind == kEntriesChange)
            OnListChanging();
        if constexpr (std::is_void_v<decltype(change())>) {
            change();
            SyncView();
        } else {
            const auto result = change();
            SyncView();
            return result;
        }
    }

    // The entry under a viewport point; a point above or below the viewport
    // scrolls one entry when autoScroll is set.
    THit HitTest(const QPoint& point, bool autoScroll);
    void SyncView();
    void RestartGraceTimer();
    int PageRows() const;
    bool HandleNavigationKey(QKeyEvent* event);

    void OnChanged() override;
    void OnItemRemoved(int index, bool moreToCome) override;
    void OnItemMoved(int from, int requested) override;

    TDragListModel m_model;
    int m_insertMark = -1;
    bool m_markBelow = false;
    bool m_tracking = false;
    QPoint m_pressPoint;
    bool m_moved = false;
    QBasicTimer m_graceTimer;
};
