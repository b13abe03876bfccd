#pragma once

#include "engine/api/zorovure.h"

class TDalContentBase;

// Follows the engine's design notifications as changes announced and done:
// a change stays pending from its before-change to the after-change of its
// subcode, and events of another change meanwhile are not heard. Change
// events between a lock and an unlock of the tool bus are dropped and told
// as one refresh at the unlock. Each follower registers with the engine on
// its own, so none depends on another being there.
class TDesignChangeFollower {
public:
    // No change announced and not yet done.
    static constexpr int kNoPendingChange = 0xFFFF;

    virtual ~TDesignChangeFollower() = default;

    // One engine event with the content of its object (NULL: none).
    void Follow(vorta_notify_event event, TDalContentBase* content, int subcode);
    int GetPendingChange() const { return m_pendingChange; }
    // Whether the before-change of the subcode is told at all (the others
    // are only remembered until their after-change).
    static bool AnnouncesBefore(int subcode);

protected:
    // A change of a content begins (nothing pending before), for the
    // subcodes whose before-change is told.
    virtual void OnBeforeChange(TDalContentBase* content, int subcode) = 0;
    // The pending change, or one never announced, is done; content may be NULL.
    virtual void OnAfterChange(TDalContentBase* content, int subcode) = 0;
    virtual void OnObjectChanged(TDalContentBase*) {}
    // Anything may have changed.
    virtual void OnRefresh() = 0;

private:
    void Unlock();

    int m_pendingChange = kNoPendingChange;
    bool m_locked = false;
    // Events of a change that came while the tool bus was locked.
    bool m_droppedWhileLocked = false;
};
