#pragma once

// The timing of one leaf cell as the analysis uses it: delay arcs from inputs
// to outputs, launch arcs from a clock edge to an output, and the setup and
// hold checks of data inputs against a clock edge. Pins are numbered by their
// place in the port list of the cell's view; times are in ps, derated.

#include "engine/tech/technology_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zorovure::timing {

struct CombArc {
    uint32_t from = 0, to = 0;
    double rise = 0, fall = 0;
};

struct LaunchArc {
    uint32_t clock = 0, to = 0;
    double rise = 0, fall = 0;
    bool falling = false; // the falling edge of the clock launches
};

struct CheckArc {
    uint32_t data = 0, clock = 0;
    double setup = 0, hold = 0;
    bool falling = false; // checked against the falling edge
    bool hasSetup = false, hasHold = false;
};

// Where a cell's delays come from.
enum class DelaySource : uint8_t {
    kLibrary,   // the technology library's own figures (specify data)
    kEstimated, // nominal delays by function
    kNone,      // no delay data: paths stop at the cell
};

struct CellTiming {
    std::string name; // the cell as the reports name it
    std::vector<CombArc> comb;
    std::vector<LaunchArc> launch;
    std::vector<CheckArc> checks;
    DelaySource source = DelaySource::kNone;
    bool constant = false;  // a constant source: drives nothing timed
    bool inverting = false; // an inverter: a clock through it changes edge
    // The instance attribute that gives the clock polarity ("1" rising, "0"
    // falling) of word-level flip-flops and latches; empty when fixed.
    std::string polarityAttribute;

    bool IsRegister() const { return !launch.empty() || !checks.empty(); }
    // The local number of a port handle of the view; -1 when not its port.
    int32_t LocalPort(const void* port) const;

    uint32_t firstPort = 0;             // arena index of the first port
    std::vector<int32_t> localOfPort{}; // arena index - firstPort -> local number
};

// Timing models per defining view, made on first use. `derate` scales every
// library delay (speed grade); nominal primitive delays are not derated.
// `variant` picks the library's figures for the part (NULL: its own).
class CellTimingLibrary {
public:
    explicit CellTimingLibrary(double derate, const tech::DelayVariant* variant = nullptr)
        : derate_(derate), variant_(variant) {}
    const CellTiming& Of(void* view);

private:
    double derate_;
    const tech::DelayVariant* variant_;
    std::unordered_map<void*, std::unique_ptr<CellTiming>> cells_;
};

} // namespace zorovure::timing
