/*
 * Computes clock edge times from a waveform's offset, high time and period, which must be above
 * zero; CaptureDelta tries successive launches through EdgeAfter.
 */
#include "engine/timing/clock_edges.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zorovure::timing {

namespace {

// Times closer than this are one time (the periods come from decimal texts).
constexpr double kSame = 1e-6;
constexpr long long kMostLaunches = 10000;

// Whole thousandths, since lcm needs integers; the floor of 1 avoids dividing by zero.
long long Units(double period) {
    return std::max(1LL, std::llround(period * 1000));
}

} // namespace

double EdgeTime(const ClockWaveform& clock, bool falling) {
    return clock.offset + (falling ? clock.high : 0);
}

double EdgeAfter(const ClockWaveform& clock, bool falling, double time) {
    const double first = EdgeTime(clock, falling);
    double edge = first + std::floor((time - first) / clock.period) * clock.period;
    // An edge within kSame of `time` counts as not after it and moves on a period.
    while (edge <= time + kSame)
        edge += clock.period;
    while (edge - clock.period > time + kSame)
        edge -= clock.period;
    return edge;
}

double CaptureDelta(const ClockWaveform& launch, bool launchFalling, const ClockWaveform& capture,
                    bool captureFalling) {
    // Rising edges from 0 with launch period 10 and capture period 4 give two launches, at 0 and
    // 10; the next captures are 4 and 12, so the result is 2.
    const long long common = std::lcm(Units(launch.period), Units(capture.period));
    const long long launches = std::min(kMostLaunches, common / Units(launch.period));
    const double first = EdgeTime(launch, launchFalling);
    double best = capture.period;
    for (long long k = 0; k < launches; ++k) {
        const double time = first + static_cast<double>(k) * launch.period;
        best = std::min(best, EdgeAfter(capture, captureFalling, time) - time);
    }
    return best;
}

} // namespace zorovure::timing
