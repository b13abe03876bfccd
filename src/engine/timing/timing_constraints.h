#pragma once

// The constraints the timing analysis reads, behind one small interface: the
// constraint store installs its own; until then (and after SetConstraints
// with nullptr) they come from the attributes on the design's ports (clock
// ports: CLOCK_CYCLE, CLOCK_OFFSET, PULSE_WIDTH; ports: ARRIVAL_TIME,
// REQUIRED_TIME) and the engine variables of the four global path delays.
// Times are in ns.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorovure::timing {

// Rising edges at offset + k * period, each followed by the falling edge
// `high` later.
struct ClockWaveform {
    double period = 0, offset = 0, high = 0;
    bool operator==(const ClockWaveform&) const = default;
};

// The global path delays; nullopt: unconstrained.
struct PathDelays {
    std::optional<double> inputToRegister, registerToRegister, registerToOutput, inputToOutput;
    bool operator==(const PathDelays&) const = default;
};

// A false path, or a multicycle path allowed `cycles` clock periods, from
// and to port and register names (an empty list: any).
struct PathException {
    enum Kind { kFalse, kMulticycle } kind = kFalse;
    int cycles = 1;
    std::vector<std::string> from, to;
    bool operator==(const PathException&) const = default;
};

class TimingConstraints {
public:
    virtual ~TimingConstraints() = default;
    // The clock entering the view at a port; nullopt when it has none.
    virtual std::optional<ClockWaveform> PortClock(void* view, const std::string& port) const = 0;
    // The design's clock when a clock has no waveform of its own.
    virtual std::optional<double> GlobalClockPeriod(void* view) const = 0;
    virtual std::optional<double> PortArrival(void* view, const std::string& port) const = 0;
    virtual std::optional<double> PortRequired(void* view, const std::string& port) const = 0;
    virtual PathDelays GlobalDelays(void* view) const = 0;
    virtual std::vector<PathException> Exceptions(void* view) const = 0;
};

// The attributes of the view's ports (those of its RTL view where the view
// has none: constraints set before optimize hold for the mapped view) and the
// engine variables. No global clock and no path exceptions.
class AttributeConstraints : public TimingConstraints {
public:
    std::optional<ClockWaveform> PortClock(void* view, const std::string& port) const override;
    std::optional<double> GlobalClockPeriod(void* view) const override;
    std::optional<double> PortArrival(void* view, const std::string& port) const override;
    std::optional<double> PortRequired(void* view, const std::string& port) const override;
    PathDelays GlobalDelays(void* view) const override;
    std::vector<PathException> Exceptions(void* view) const override;
};

const TimingConstraints& Constraints();
// Installs the constraints the analysis reads; nullptr restores the attributes.
void SetConstraints(std::unique_ptr<TimingConstraints> constraints);

} // namespace zorovure::timing
