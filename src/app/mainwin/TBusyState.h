#pragma once

#include <functional>

// The main frame's count of open busy periods (never below 0). A period that
// a busy message opens makes the engine hold its design notifications; the
// message that closes it has the engine deliver them. Start-up's own period
// (Increment, Decrement) tells the engine nothing.
class TBusyState {
public:
    int GetCount() const { return m_count; }
    void Increment() { ++m_count; }
    void Decrement();

    // A busy message, on or off: the count moves, then refreshCommandUi runs
    // (the command states follow the count, at once or at the next turn of
    // the event loop), and after it, at a busy-off, the engine delivers the
    // held notifications. The new count.
    int OnBusyMessage(bool on, const std::function<void()>& refreshCommandUi);
    // A frame closed from inside a command never saw that command's busy-off:
    // the engine delivers what it holds for the periods still open.
    void EndOpenPeriods();

private:
    int m_count = 0;
};
