#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// What a drag list tells the window that hosts it.
class TDragListListener {
public:
    virtual ~TDragListListener() = default;
    // The contents or the selection changed.
    virtual void OnChanged() {}
    // The entry at index is about to go (moreToCome is always set).
    virtual void OnItemRemoved(int index, bool moreToCome) {
        Q_UNUSED(index);
        Q_UNUSED(moreToCome);
    }
    // The entry at from was moved before the entry that was at requested.
    virtual void OnItemMoved(int from, int requested) {
        Q_UNUSED(from);
        Q_UNUSED(requested);
    }
};

// The entries, selection, caret and anchor of a drag list and every rule that
// changes them: single and range selection, toggling, moving one entry or the
// whole selection, removing and reversing. A window presents it; tests drive
// it alone. In a list without multiple selection the one selected entry is
// the current item.
class TDragListModel {
public:
    explicit TDragListModel(bool multipleSelection = true) : m_multiple(multipleSelection) {}

    void SetListener(TDragListListener* listener) { m_listener = listener; }
    bool IsMultipleSelection() const { return m_multiple; }

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    QString GetText(int index) const { return IsValid(index) ? m_entries[index].text : QString(); }
    QVariant GetItemData(int index) const { return IsValid(index) ? m_entries[index].data : QVariant(); }
    int AddString(const QString& text, const QVariant& data = QVariant());
    // At index, or at the end for -1 or an index past the end; the index used.
    int InsertString(int index, const QString& text, const QVariant& data = QVariant());
    void DeleteString(int index);
    void ResetContent();

    bool IsSelected(int index) const { return IsValid(index) && m_entries[index].selected; }
    int GetSelectedCount() const;
    int GetCaret() const { return m_caret; }
    void SetCaret(int index) { m_caret = IsValid(index) ? index : -1; }
    int GetAnchor() const { return m_anchor; }
    void SetAnchor(int index) { m_anchor = index; }

    // Multiple selection: selects it; else makes it the current item.
    void SelectItem(int index);
    // Multiple selection: the selected indexes in ascending order, and when
    // none is, the caret entry (which becomes selected); else the current item.
    QList<int> GetSelectedIndexes();
    void ClearSelection();
    // Multiple selection: inverts the entry's selection; else makes it the
    // current item. The anchor becomes -1.
    void ToggleItem(int index);
    // Clears the selection and selects every entry from the anchor (0 when
    // there is none) to index.
    void SelectRangeTo(int index);

    // Moves the entry at from before the entry at target; target receives the
    // index it landed at. Either index -1: -1. A target equal to from or from
    // + 1 moves nothing. Tells the listener of the move and the change.
    int MoveItem(int from, int& target);
    // Moves the selection before the entry at destination (the count: to the
    // end), keeping its order, and selects the moved entries again.
    void MoveSelectionTo(int destination);

    // The drag protocol. A press on index (-1: on no entry) with the keys
    // held; the grace period keeps a selection that contains the entry.
    void BeginDrag(int index, bool control, bool shift);
    // The pointer is over an entry or below the last one.
    void SetDragging(bool dragging) { m_dragging = dragging; }
    bool IsDragging() const { return m_dragging; }
    // The drop at destination (-1: outside the list, nothing moves).
    void Drop(int destination);
    void SetGraceExpired(bool expired) { m_graceExpired = expired; }

    // Removes the selected entries (with nothing selected, the caret entry)
    // and selects the entry that took the first one's place.
    void RemoveSelected();
    void RemoveAll();
    void ToggleSelection();
    void SelectAll();
    // The last entry moves to 0, the new last to 1, ...; then nothing is selected.
    void ReverseOrder();

    // Keys, after the list's own caret movement to newCaret: without Shift
    // only the caret entry stays selected, with Shift it is added.
    void NavigateTo(int newCaret, bool shift);
    // Space: toggles the caret entry, then selects the range from the anchor
    // with Shift, or makes the caret the anchor.
    void SpaceKey(bool shift);

private:
    struct TEntry {
        QString text;
        QVariant data;
        bool selected = false;
    };

    bool IsValid(int index) const { return index >= 0 && index < GetCount(); }
    QList<int> MoveBlock(const QList<int>& block, int& destination);
    void NotifyChanged() {
        if (m_listener)
            m_listener->OnChanged();
    }

    QList<TEntry> m_entries;
    bool m_multiple;
    int m_caret = -1;
    int m_anchor = -1;
    bool m_dragging = false;
    bool m_graceExpired = false;
    TDragListListener* m_listener = nullptr;
};
