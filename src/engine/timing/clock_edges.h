#pragma once

// Clock edges in time: where a launching edge meets the capturing edge that
// checks its data.

#include "engine/timing/timing_constraints.h"

namespace zorovure::timing {

// The first edge of its kind in the clock's first period.
double EdgeTime(const ClockWaveform& clock, bool falling);
// The first edge of its kind strictly after `time`.
double EdgeAfter(const ClockWaveform& clock, bool falling, double time);
// The time from a launching edge to the capturing edge after it: the
// smallest over the launches within the clocks' common period (a clock and
// one of twice its frequency meet every second launch; unrelated periods are
// tried over a bounded number of launches).
double CaptureDelta(const ClockWaveform& launch, bool launchFalling, const ClockWaveform& capture,
                    bool captureFalling);

} // namespace zorovure::timing
