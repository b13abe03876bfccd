#pragma once

// One flow operation (a read, a run, a page run) for its whole life: the
// main window's busy count raised (the one count the bar and its pages
// observe) and the start notice 106 sent; the end notice 108 and the
// busy-off follow on every way out, so no path leaves the count high.
class TFlowBusyGuard {
public:
    // busy: raise the count too (a page outside the flow bar only notifies).
    explicit TFlowBusyGuard(bool busy = true);
    ~TFlowBusyGuard();
    TFlowBusyGuard(const TFlowBusyGuard&) = delete;
    TFlowBusyGuard& operator=(const TFlowBusyGuard&) = delete;

private:
    bool m_busy;
};
