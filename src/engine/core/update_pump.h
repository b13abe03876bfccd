#pragma once

// Keeping the GUI alive during long engine work, and the user's interrupt.

namespace zorovure {

// Calls the registered update handler, if any (it may run Tcl re-entrantly,
// e.g. `_gui_interrupt_opt`).
void CallUpdateHandler();
// For tight loops: calls it only when the last call is kUpdateIntervalMs ago.
void CallUpdateHandlerIfDue();
inline constexpr int kUpdateIntervalMs = 40;

// What a command stopped by the user leaves as its result (with TCL_ERROR).
inline constexpr const char* kInterruptedText = "Error: Interrupted by user";

// Set by the Tcl command `_gui_interrupt_opt`; cleared when an outermost
// qsmrRecordAndEval starts and by ClearInterrupt.
bool InterruptRequested();
void RequestInterrupt();
void ClearInterrupt();

} // namespace zorovure
