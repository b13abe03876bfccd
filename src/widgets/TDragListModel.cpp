/*
 * Keeps an ordered list of entries, each with a selected flag, plus a caret and an anchor index,
 * and turns presses, drops and keys into changes of them. A drag runs in a fixed order: BeginDrag
 * settles the selection, SetDragging marks the pointer as over the list, and Drop hands the
 * selection to MoveSelectionTo. That gathers scattered entries into one block, MoveBlock shifts
 * the block, and MoveItem does the single steps. The caret is a plain index, so inserting,
 * deleting and moving re-aim it. InsertString, DeleteString and SelectItem do not notify the
 * listener, so code calling them directly must refresh its own view.
 */
#include "widgets/TDragListModel.h"

#include <algorithm>

namespace {

// The index an entry at index has once the entry at removed is gone.
int AfterRemoval(int index, int removed, int count) {
    if (index > removed)
        return index - 1;
    // Here count is the size after the removal. Removing index 4 of 5 gives min(4, 3) = 3, the new
    // last entry; removing the sole entry gives -1, which means no caret.
    if (index == removed)
        return std::min(index, count - 1);
    return index;
}

} // namespace

int TDragListModel::AddString(const QString& text, const QVariant& data) {
    return InsertString(-1, text, data);
}

int TDragListModel::InsertString(int index, const QString& text, const QVariant& data) {
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_entries.insert(index, TEntry{text, data, false});
    // An entry inserted at or before the caret pushes the caret's entry down, so the index follows
    // it. A caret of -1 is below any insertion index and stays -1.
    if (m_caret >= index)
        ++m_caret;
    return index;
}

void TDragListModel::DeleteString(int index) {
    if (!IsValid(index))
        return;
    m_entries.removeAt(index);
    m_caret = AfterRemoval(m_caret, index, GetCount());
}

void TDragListModel::ResetContent() {
    m_entries.clear();
    m_caret = -1;
    m_anchor = -1;
}

int TDragListModel::GetSelectedCount() const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [](const TEntry& entry) { return entry.selected; }));
}

void TDragListModel::SelectItem(int index) {
    // The clearing comes before the index check, so in a list without multiple selection an
    // invalid index such as -1 deselects everything while the caret stays put.
    if (!m_multiple)
        ClearSelection();
    if (!IsValid(index))
        return;
    m_entries[index].selected = true;
    if (!m_multiple)
        m_caret = index;
}

QList<int> TDragListModel::GetSelectedIndexes() {
    QList<int> indexes;
    for (int i = 0; i < GetCount(); ++i)
        if (m_entries[i].selected)
            indexes.append(i);
    // Not a pure query: the caret fallback sets the selected flag, which is why this method is not
    // const.
    if (indexes.isEmpty() && m_multiple && IsValid(m_caret)) {
        m_entries[m_caret].selected = true;
        indexes.append(m_caret);
    }
    return indexes;
}

void TDragListModel::ClearSelection() {
    for (TEntry& entry : m_entries)
        entry.selected = false;
}

void TDragListModel::ToggleItem(int index) {
    if (m_multiple) {
        if (IsValid(index))
            m_entries[index].selected = !m_entries[index].selected;
    } else {
        SelectItem(index);
    }
    m_anchor = -1;
}

void TDragListModel::SelectRangeTo(int index) {
    if (m_anchor == -1)
        m_anchor = 0;
    ClearSelection();
    // The bounds work in both directions and are clamped to the list: anchor 5 and index 2 select
    // 2 to 5, while an anchor of 9 left over in a list of four with index 1 selects 1 to 3.
    const int first = std::max(0, std::min(m_anchor, index));
    const int last = std::min(GetCount() - 1, std::max(m_anchor, index));
    for (int i = first; i <= last; ++i)
        SelectItem(i);
}

// The moved entry arrives unselected. A list without multiple selection makes
// the entry that took its place current; a list with it leaves the other
// entries' selection alone, so a drop selects the dropped entries only.
int TDragListModel::MoveItem(int from, int& target) {
    if (from == -1 || target == -1)
        return -1;
    // Both targets describe the place the entry already has. This return leaves target unchanged,
    // possibly at from + 1, so callers that need the landing index must handle the case, as
    // MoveBlock does.
    if (target == from || target == from + 1)
        return 1;
    if (!IsValid(from))
        return -1;
    const int requested = target;
    const bool caretMoves = m_caret == from;
    TEntry entry = m_entries.takeAt(from);
    m_caret = AfterRemoval(m_caret, from, GetCount());
    if (!m_multiple)
        SelectItem(std::min(from, GetCount() - 1));
    // Taking the entry out shifts everything behind it up by one. Moving 1 before 4 therefore
    // inserts at 3, and a target equal to the old count becomes an append.
    if (from < target)
        --target;
    target = std::clamp(target, 0, GetCount());
    entry.selected = false;
    m_entries.insert(target, entry);
    // The caret travels with the moved entry; otherwise the insertion shifts it just as in
    // InsertString.
    if (caretMoves)
        m_caret = target;
    else if (m_caret >= target)
        ++m_caret;
    if (m_listener)
        m_listener->OnItemMoved(from, requested);
    NotifyChanged();
    return 1;
}

// A contiguous block: one entry moves alone; before the block each entry i
// goes to destination + i; after it each goes, in order, to the destination;
// inside it nothing moves. Answers the entries' new indexes.
QList<int> TDragListModel::MoveBlock(const QList<int>& block, int& destination) {
    const int first = block.first();
    const int last = block.last();
    const int size = static_cast<int>(block.size());
    QList<int> moved;
    if (size == 1) {
        const int target = destination;
        MoveItem(first, destination);
        // MoveItem leaves destination alone when nothing moves, so the entry's old index is
        // reported; otherwise destination now holds where it landed.
        moved.append(target == first || target == first + 1 ? first : destination);
    } else if (destination < first) {
        for (int i = 0; i < size; ++i) {
            // Entries behind first + i are not shifted by a move to the front, so the source index
            // grows with i. Block 3, 4 with destination 1 goes 3 to 1, then 4 to 2.
            int target = destination + i;
            MoveItem(first + i, target);
            moved.append(target);
        }
    } else if (destination > last) {
        for (int i = 0; i < size; ++i) {
            // A fresh copy is needed each round because MoveItem lowers its target. With block 1,
            // 2 and destination 5, the first entry lands at 4, the second slides up to 1 and also
            // lands at 4, pushing the first to 3. The result is 3, 4, which is destination - size
            // + i.
            int target = destination;
            MoveItem(first, target);
        }
        for (int i = 0; i < size; ++i)
            moved.append(destination - size + i);
    } else {
        moved = block;
    }
    return moved;
}

void TDragListModel::MoveSelectionTo(int destination) {
    QList<int> block = GetSelectedIndexes();
    if (block.isEmpty())
        return;
    // The indexes are already copied into block, so the flags can go. They are set again at the
    // new positions once all moves are done.
    ClearSelection();
    const bool contiguous = block.last() - block.first() + 1 == block.size();
    if (!contiguous) {
        // Gather the entries at the end, in order; the destination follows
        // the entries before it.
        const int count = GetCount();
        int lowered = destination;
        for (int k = 0; k < block.size(); ++k) {
            int target = count;
            // The k entries moved before this one all stood above it, so its index has dropped by
            // k. With 1 and 3 selected out of six and destination 4, the moves start from 1 and 2,
            // the destination falls to 2, and the gathered block 4, 5 then lands at 2, 3.
            MoveItem(block[k] - k, target);
            if (block[k] < destination)
                --lowered;
        }
        destination = lowered;
        const int size = static_cast<int>(block.size());
        block.clear();
        for (int i = count - size; i < count; ++i)
            block.append(i);
    }
    const QList<int> moved = MoveBlock(block, destination);
    for (int index : moved)
        SelectItem(index == GetCount() ? index - 1 : index);
    m_anchor = destination;
    m_caret = moved.isEmpty() ? m_caret : moved.first();
}

void TDragListModel::BeginDrag(int index, bool control, bool shift) {
    if (!m_multiple) {
        SelectItem(index);
    } else if (control) {
        if (IsValid(index)) {
            // ToggleItem resets the anchor to -1, so the anchor has to be set after it.
            ToggleItem(index);
            m_anchor = index;
        }
    } else if (shift) {
        if (IsValid(index))
            SelectRangeTo(index);
    } else if (!(IsSelected(index) && !m_graceExpired)) {
        ClearSelection();
        SelectItem(index);
        m_anchor = index;
    }
    if (m_multiple && GetSelectedCount() == 0)
        m_anchor = -1;
    if (IsValid(index))
        m_caret = index;
    m_graceExpired = false;
    NotifyChanged();
}

void TDragListModel::Drop(int destination) {
    if (GetSelectedCount() > 0 && m_dragging) {
        // Cleared before the move because MoveItem notifies the listener at each step, and
        // IsDragging must already answer false then.
        m_dragging = false;
        if (destination != -1)
            MoveSelectionTo(destination);
    }
    m_dragging = false;
    NotifyChanged();
}

void TDragListModel::RemoveSelected() {
    const QList<int> selected = GetSelectedIndexes();
    // Going from the highest index down keeps the remaining, lower indexes valid after each
    // deletion.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        DeleteString(*it);
        if (m_listener)
            m_listener->OnItemRemoved(*it, true);
    }
    if (!selected.isEmpty()) {
        ClearSelection();
        // Removing 3 and 4 of five entries gives min(3, 2) = 2, the new last entry. An emptied
        // list gives -1, which SelectItem ignores and SetCaret stores as no caret.
        const int next = std::min(selected.first(), GetCount() - 1);
        SelectItem(next);
        SetCaret(next);
    }
    NotifyChanged();
}

void TDragListModel::RemoveAll() {
    // Entries are reported from last to first while the list is still full, so a listener can
    // still look them up by index.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (m_listener)
            m_listener->OnItemRemoved(i, true);
    ResetContent();
    NotifyChanged();
}

void TDragListModel::ToggleSelection() {
    if (!m_multiple)
        return;
    for (TEntry& entry : m_entries)
        entry.selected = !entry.selected;
    NotifyChanged();
}

void TDragListModel::SelectAll() {
    m_anchor = -1;
    if (!m_multiple)
        return;
    for (TEntry& entry : m_entries)
        entry.selected = true;
    NotifyChanged();
}

void TDragListModel::ReverseOrder() {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        // MoveItem may change its target, so it gets a copy of the loop index. For a, b, c the
        // steps give c, a, b, then c, b, a; the last round has source equal to target and moves
        // nothing.
        int target = i;
        MoveItem(count - 1, target);
    }
    ClearSelection();
    NotifyChanged();
}

void TDragListModel::NavigateTo(int newCaret, bool shift) {
    // SetCaret turns an index outside the list into -1, and SelectItem then selects nothing.
    SetCaret(newCaret);
    if (!shift)
        ClearSelection();
    SelectItem(m_caret);
    NotifyChanged();
}

void TDragListModel::SpaceKey(bool shift) {
    if (m_multiple && IsValid(m_caret))
        m_entries[m_caret].selected = !m_entries[m_caret].selected;
    if (shift)
        SelectRangeTo(m_caret);
    else
        m_anchor = m_caret;
    NotifyChanged();
}
