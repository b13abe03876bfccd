#pragma once

// Static timing analysis over a timing graph: arrival times propagate from
// the start points (input ports, register outputs, outputs of cells without
// delay data) in the graph's order, kept apart by launching clock and edge
// (and by the path exceptions their start matches); at every end point
// (checked register inputs, output ports) the required time follows from the
// clocks and constraints, and the worst path per end point is kept. A rise
// and a fall arrival are kept per pin; every arc may change the transition
// (no unateness is assumed), so the worst of the two is exact.

#include "engine/timing/clock_edges.h"
#include "engine/timing/timing_constraints.h"
#include "engine/timing/timing_graph.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorovure::timing {

class PointNames;

enum class PathKind : uint8_t { kRegisterToRegister, kInputToRegister, kRegisterToOutput, kInputToOutput };

// The constraints in the graph's terms (ps, nodes).
struct ConstraintTimes {
    struct Exception {
        PathException::Kind kind = PathException::kFalse;
        int cycles = 1;
        std::vector<uint32_t> from, to; // sorted nodes; empty: any
        bool operator==(const Exception&) const = default;
    };
    std::vector<std::optional<ClockWaveform>> clocks; // by graph clock
    std::vector<double> arrival;                      // by node: input ports' arrival
    std::vector<std::optional<double>> required;      // by node: output ports' required time
    PathDelays delays;
    std::vector<Exception> exceptions;
    std::vector<std::string> warnings;
    bool operator==(const ConstraintTimes& other) const {
        return clocks == other.clocks && arrival == other.arrival && required == other.required &&
               delays == other.delays && exceptions == other.exceptions;
    }
};

// `names` gives the point names when the constraints have path exceptions.
ConstraintTimes ReadConstraintTimes(const TimingGraph& graph, const TimingConstraints& constraints,
                                    const std::function<const PointNames&()>& names);

// Restrictions of an analysis: start and end points, points every path must
// pass (any one of them) and points no path may pass. Sorted nodes.
struct PathFilter {
    std::vector<uint32_t> from, to, through, notThrough;
    bool Empty() const { return from.empty() && to.empty() && through.empty() && notThrough.empty(); }
};

// The worst path to one end point.
struct PathEnd {
    uint32_t node = 0;
    int32_t check = -1; // the register check it ends at; -1 for an output port
    uint32_t tag = 0;
    PathKind kind = PathKind::kInputToOutput;
    int32_t launchClock = -1, captureClock = -1;
    bool launchFalling = false, captureFalling = false;
    double launchTime = 0;  // the launching clock edge (0 for inputs)
    double arrival = 0;     // data arrival at the end point
    double setup = 0;       // of the check
    double captureTime = 0; // the capturing clock edge (register ends with a clock)
    bool constrained = false;
    bool byEdge = false;         // required from the capturing clock edge
    const char* requiredBy = ""; // what gives the required time otherwise
    double required = 0, slack = 0;
    int cycles = 1;
};

// A point of a path: the node, the edge it was reached by (-1 at the start),
// the launch arc that started it (-1 unless the start is a register output)
// and its arrival times.
struct PathPoint {
    uint32_t node = 0;
    int32_t edge = -1;
    int32_t launch = -1;
    double rise = 0, fall = 0;
    double Worst() const { return std::max(rise, fall); }
};

// Per clock: the shortest period its register-to-register paths allow.
struct ClockSummary {
    std::optional<ClockWaveform> waveform;
    double minPeriod = 0; // ps; 0 without register-to-register paths
    bool hasSlack = false;
    double worstSlack = 0;
};

class Analysis {
public:
    Analysis(const TimingGraph& graph, const ConstraintTimes& constraints, const PathFilter& filter,
             bool propagateClocks);

    const TimingGraph& graph;
    ConstraintTimes constraints;
    bool propagateClocks;
    std::vector<PathEnd> ends;        // the worst path per end point, worst first
    std::vector<ClockSummary> clocks; // by graph clock

    std::vector<PathPoint> Path(const PathEnd& end) const;
    // A clock's latency at a register's clock pin (0 unless clocks propagate).
    double Latency(uint32_t clockPin) const;

private:
    struct Tag {
        int32_t clock = -1; // -1: an input port or a cell without delay data
        bool falling = false;
        std::vector<uint32_t> exceptions; // the exceptions whose start it matches
        bool through = false;
        bool operator<(const Tag& o) const;
    };
    struct Arrival {
        double rise, fall;
        int32_t pred = -1; // edge; -2 a port or cell output start; -3 - n launch n
        uint32_t predTag = 0;
    };
    static constexpr int32_t kNoArrival = -1, kStart = -2;

    struct SeedPoint {
        uint32_t node, tag;
        double rise, fall;
        int32_t pred;
    };

    uint32_t TagOf(Tag tag);
    void Seed(uint32_t node, Tag tag, double rise, double fall, int32_t pred);
    void CollectSeeds(const PathFilter& filter);
    void PlaceSeeds(bool through);
    void Relax(uint32_t node);
    void Propagate(const PathFilter& filter);
    void Evaluate(const PathFilter& filter);
    bool ApplyExceptions(const Tag& start, PathEnd& end) const;
    void NoteClockPeriod(const PathEnd& end);
    void EvaluateEnd(uint32_t node, int32_t check, uint32_t tag, PathEnd& worst, bool& any);
    bool Required(PathEnd& end, uint32_t node) const;
    Arrival& At(uint32_t node, uint32_t tag) { return arrivals_[size_t{node} * tagCount_ + tag]; }
    const Arrival& At(uint32_t node, uint32_t tag) const { return arrivals_[size_t{node} * tagCount_ + tag]; }

    std::vector<Tag> tags_;
    uint32_t base_ = 0;     // tags of the starts
    uint32_t tagCount_ = 0; // doubled when paths must pass points
    std::vector<Arrival> arrivals_;
    std::vector<bool> passes_, blocked_;
    std::vector<SeedPoint> seeds_;
};

} // namespace zorovure::timing
