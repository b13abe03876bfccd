// Design notifications with the hold counter the front end drives from its
// busy periods (hold at busy-on, send at busy-off, nested).

#include "engine/core/notify.h"

#include "engine/api/zorovure.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace zorovure {

namespace {

struct Event {
    vorta_notify_event event;
    void* object;
    int type;
    int subcode;
};

struct Dispatcher {
    std::vector<vorta_notify_func> receivers;
    std::deque<Event> queue;
    int hold_depth = 0;
    bool draining = false;
    int evaluation_depth = 0;
    std::vector<Event> at_command_end;
};

Dispatcher& DispatcherState() {
    static Dispatcher* dispatcher = new Dispatcher;
    return *dispatcher;
}

bool Holdable(vorta_notify_event event) {
    return event != VORTA_NOTIFY_LOCK && event != VORTA_NOTIFY_UNLOCK;
}

bool Registered(vorta_notify_func receiver) {
    const auto& receivers = DispatcherState().receivers;
    return std::find(receivers.begin(), receivers.end(), receiver) != receivers.end();
}

void Deliver(const Event& e) {
    // A receiver may register or unregister while it runs: one added now
    // waits for the next event, one removed now hears nothing more.
    const std::vector<vorta_notify_func> receivers = DispatcherState().receivers;
    for (vorta_notify_func receiver : receivers)
        if (Registered(receiver))
            receiver(e.event, e.object, e.type, e.subcode);
}

// Delivers queued events in order; events fired meanwhile join the queue so
// the order holds, and a hold taken by a receiver stops the drain.
void Drain() {
    Dispatcher& state = DispatcherState();
    if (state.draining)
        return;
    state.draining = true;
    while (state.hold_depth == 0 && !state.queue.empty()) {
        Event e = state.queue.front();
        state.queue.pop_front();
        Deliver(e);
    }
    state.draining = false;
}

} // namespace

void Notify(vorta_notify_event event, void* object, int type, int subcode) {
    Dispatcher& state = DispatcherState();
    Event e{event, object, type, subcode};
    if (!Holdable(event)) {
        Deliver(e);
        return;
    }
    state.queue.push_back(e);
    Drain();
}

void HoldNotify() {
    ++DispatcherState().hold_depth;
}

void SendHeldNotify() {
    Dispatcher& state = DispatcherState();
    if (state.hold_depth > 0)
        --state.hold_depth;
    Drain();
}

int NotifyHoldDepth() {
    return DispatcherState().hold_depth;
}

void NotifyAtCommandEnd(vorta_notify_event event, void* object, int type, int subcode) {
    Dispatcher& state = DispatcherState();
    if (state.evaluation_depth == 0) {
        Notify(event, object, type, subcode);
        return;
    }
    const Event e{event, object, type, subcode};
    const auto same = [&](const Event& o) {
        return o.event == e.event && o.object == e.object && o.type == e.type && o.subcode == e.subcode;
    };
    if (std::none_of(state.at_command_end.begin(), state.at_command_end.end(), same))
        state.at_command_end.push_back(e);
}

void EnterCommandEvaluation() {
    ++DispatcherState().evaluation_depth;
}

void LeaveCommandEvaluation() {
    Dispatcher& state = DispatcherState();
    if (state.evaluation_depth > 0 && --state.evaluation_depth > 0)
        return;
    std::vector<Event> waiting;
    waiting.swap(state.at_command_end);
    for (const Event& e : waiting)
        Notify(e.event, e.object, e.type, e.subcode);
}

} // namespace zorovure

extern "C" {

void vorta_register_notify(vorta_notify_func func) {
    auto& receivers = zorovure::DispatcherState().receivers;
    if (func && std::find(receivers.begin(), receivers.end(), func) == receivers.end())
        receivers.push_back(func);
}

void vorta_unregister_notify(vorta_notify_func func) {
    std::erase(zorovure::DispatcherState().receivers, func);
}

void vorta_hold_notify_int(const char*, int) {
    zorovure::HoldNotify();
}

void vorta_send_held_notify_int(const char*, int) {
    zorovure::SendHeldNotify();
}

} // extern "C"
