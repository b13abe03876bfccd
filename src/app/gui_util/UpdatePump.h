#pragma once

// The engine's update handler: while the engine computes on the GUI thread it
// calls this, and waiting events (repaints, keys, the stop command) run. Events
// are pumped at most once per interval, so many calls in a row cost little;
// the transcript views are brought up to date first.
int UpdatePump();

// Milliseconds between two pumps.
constexpr int kUpdatePumpIntervalMs = 20;
