#pragma once

// Design notifications to the front end, through the hold counter: every
// event but the tool-bus lock and unlock queues while a hold is open and is
// delivered in order when the last send closes it; lock and unlock always go
// at once.

#include "engine/api/zorovure.h"

namespace zorovure {

void Notify(vorta_notify_event event, void* object, int type, int subcode);
void HoldNotify();
// Lowers the counter (never below 0); at 0 delivers the queued events.
void SendHeldNotify();
int NotifyHoldDepth();

// An event that many nested commands may cause but the front end should hear
// once: fired when the outermost command evaluation ends (the same event is
// queued once), at once when no evaluation runs.
void NotifyAtCommandEnd(vorta_notify_event event, void* object, int type, int subcode);
// Brackets of a command evaluation; the outermost end fires what waits.
void EnterCommandEvaluation();
void LeaveCommandEvaluation();

// A change to the design set as the front end must see it: before-change and
// the tool-bus lock ahead of it, unlock and after-change of the same subcode
// behind it (the front end keeps a change pending until that after-change).
template <class Change> void NotifyDesignSetChange(void* libset, int subcode, Change&& change) {
    Notify(VORTA_NOTIFY_BEFORE_CHANGE, libset, 0, subcode);
    Notify(VORTA_NOTIFY_LOCK, libset, 0, 0);
    change();
    Notify(VORTA_NOTIFY_UNLOCK, libset, 0, 0);
    Notify(VORTA_NOTIFY_AFTER_CHANGE, libset, 0, subcode);
}

} // namespace zorovure
