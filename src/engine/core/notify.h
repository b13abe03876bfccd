#pragma once

// Design notifications to the front end, through the hold counter: events 0,
// 1, 2, 5 and 6 queue while a hold is open and are delivered in order when the
// last send closes it; 3 and 4 (tool-bus lock/unlock) always go at once.

namespace zorovure {

enum NotifyEvent {
    kNotifyBeforeChange = 0,
    kNotifyAfterChange = 1,
    kNotifyObjectChanged = 2,
    kNotifyLock = 3,
    kNotifyUnlock = 4,
    kNotifyRefresh = 5,
    kNotifyCwdChanged = 6,
};

void Notify(int event, void* object, int type, int subcode);
void HoldNotify();
// Lowers the counter (never below 0); at 0 delivers the queued events.
void SendHeldNotify();
int NotifyHoldDepth();

// An event that many nested commands may cause but the front end should hear
// once: fired when the outermost command evaluation ends (the same event is
// queued once), at once when no evaluation runs.
void NotifyAtCommandEnd(int event, void* object, int type, int subcode);
// Brackets of a command evaluation; the outermost end fires what waits.
void EnterCommandEvaluation();
void LeaveCommandEvaluation();

// A change to the design set as the front end must see it: before-change and
// the tool-bus lock ahead of it, unlock and after-change of the same subcode
// behind it (the front end keeps a change pending until that after-change).
template <class Change> void NotifyDesignSetChange(void* libset, int subcode, Change&& change) {
    Notify(kNotifyBeforeChange, libset, 0, subcode);
    Notify(kNotifyLock, libset, 0, 0);
    change();
    Notify(kNotifyUnlock, libset, 0, 0);
    Notify(kNotifyAfterChange, libset, 0, subcode);
}

} // namespace zorovure
