/*
 * Filters engine events into the virtual handlers of a derived class. The lock is tested first,
 * then the single pending subcode decides whether a before-change or after-change is passed on.
 * For example, after before-change 4, a before-change 7 and its after-change are both ignored, and
 * after-change 4 is told and ends the wait.
 */
#include "app/toolframe/TDesignChangeFollower.h"

#include <utility>

bool TDesignChangeFollower::AnnouncesBefore(int subcode) {
    return subcode == 0 || subcode == 1 || subcode == 2 || subcode == 4 || subcode == 5 || subcode == 6;
}

void TDesignChangeFollower::Follow(vorta_notify_event event, TDalContentBase* content, int subcode) {
    const bool changes = event == VORTA_NOTIFY_BEFORE_CHANGE || event == VORTA_NOTIFY_AFTER_CHANGE ||
                         event == VORTA_NOTIFY_OBJECT_CHANGED;
    if (changes && m_locked) {
        m_droppedWhileLocked = true;
        return;
    }
    switch (event) {
    case VORTA_NOTIFY_BEFORE_CHANGE:
        if (m_pendingChange != kNoPendingChange || content == nullptr)
            return;
        if (AnnouncesBefore(subcode))
            OnBeforeChange(content, subcode);
        m_pendingChange = subcode;
        return;
    case VORTA_NOTIFY_AFTER_CHANGE:
        if (m_pendingChange != kNoPendingChange && m_pendingChange != subcode)
            return;
        // The handler runs before the pending subcode is cleared, so GetPendingChange still
        // answers an announced change inside it.
        OnAfterChange(content, subcode);
        m_pendingChange = kNoPendingChange;
        return;
    case VORTA_NOTIFY_OBJECT_CHANGED:
        OnObjectChanged(content);
        return;
    case VORTA_NOTIFY_LOCK:
        m_locked = true;
        return;
    case VORTA_NOTIFY_UNLOCK:
        Unlock();
        return;
    case VORTA_NOTIFY_REFRESH:
        m_pendingChange = kNoPendingChange;
        OnRefresh();
        return;
    case VORTA_NOTIFY_CWD_CHANGED:
        return;
    }
}

// Whatever came during the lock is known only as "something changed".
void TDesignChangeFollower::Unlock() {
    m_locked = false;
    // The after-change of a pending change may have been dropped during the lock; keeping the
    // subcode would block later changes with other subcodes.
    m_pendingChange = kNoPendingChange;
    if (std::exchange(m_droppedWhileLocked, false))
        OnRefresh();
}
