/*
 * Computes the worst arrival and slack at the end points of a timing graph. ReadConstraintTimes
 * comes first: it turns the constraints from ns to ps and path exception names into node numbers.
 * Constructing an Analysis then does the whole run: it seeds arrivals at the starts, spreads them
 * in graph order and judges each end. Arrivals are kept per node and tag; a tag holds the
 * launching clock edge, the exceptions of the start and whether a wanted point was passed, so
 * paths that need different treatment stay apart. Path later follows the stored predecessors back
 * from one end.
 */
#include "engine/timing/timing_analysis.h"

#include "engine/timing/point_names.h"
#include "engine/timing/time_units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorovure::timing {

namespace {

// Minus infinity loses against any real time and stays itself when a delay is added, so a missing
// arrival cannot win a maximum.
constexpr double kNone = -std::numeric_limits<double>::infinity();

// Works only on an ascending list. Points sorts its result; a PathFilter's `from` and `to` must
// come sorted as well.
bool Contains(const std::vector<uint32_t>& sorted, uint32_t value) {
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

std::vector<bool> Mark(size_t size, const std::vector<uint32_t>& nodes) {
    std::vector<bool> marks(size, false);
    for (uint32_t node : nodes)
        marks[node] = true;
    return marks;
}

std::optional<double> Ps(std::optional<double> ns) {
    return ns ? std::optional<double>(*ns * kPsPerNs) : std::nullopt;
}

std::optional<ClockWaveform> Ps(std::optional<ClockWaveform> ns) {
    if (!ns)
        return std::nullopt;
    return ClockWaveform{ns->period * kPsPerNs, ns->offset * kPsPerNs, ns->high * kPsPerNs};
}

// The nodes a list of names stands for; names that stand for nothing are
// said in `warnings`.
std::vector<uint32_t> Points(const std::vector<std::string>& names, bool starts, const PointNames& points,
                             std::vector<std::string>& warnings) {
    std::vector<uint32_t> nodes;
    for (const std::string& name : names) {
        const std::vector<uint32_t> found = starts ? points.Starts(name) : points.Ends(name);
        if (found.empty())
            warnings.push_back("Warning: a path exception names " + name + ", which is no " +
                               (starts ? "start" : "end") + " point of the design: it is left out");
        nodes.insert(nodes.end(), found.begin(), found.end());
    }
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    return nodes;
}

} // namespace

ConstraintTimes ReadConstraintTimes(const TimingGraph& g, const TimingConstraints& constraints,
                                    const std::function<const PointNames&()>& names) {
    ConstraintTimes out;
    const PathDelays delays = constraints.GlobalDelays(g.top);
    out.delays = {Ps(delays.inputToRegister), Ps(delays.registerToRegister), Ps(delays.registerToOutput),
                  Ps(delays.inputToOutput)};
    // A clock without a waveform of its own takes the design's clock, else
    // the register-to-register delay as its period.
    std::optional<double> period = Ps(constraints.GlobalClockPeriod(g.top));
    if (!period)
        period = out.delays.registerToRegister;
    for (const Clock& clock : g.clocks) {
        std::optional<ClockWaveform> waveform;
        if (g.nodes[clock.source].IsPort())
            waveform = Ps(constraints.PortClock(g.top, clock.name));
        // Without a waveform the period is taken with offset 0 and half of it high: 10000 ps gives
        // 5000 ps high. With no period either, an empty entry is still pushed, because
        // `out.clocks` is indexed by clock number.
        if (!waveform && period)
            waveform = ClockWaveform{*period, 0, *period / 2};
        out.clocks.push_back(waveform);
    }
    out.arrival.assign(g.nodes.size(), 0);
    // An unset required time means the port is not constrained by itself, while an arrival not
    // given counts as 0. A port of direction 2 gets both.
    out.required.assign(g.nodes.size(), std::nullopt);
    for (uint32_t n = 0; n < g.nodes.size(); ++n) {
        if (!g.nodes[n].IsPort())
            continue;
        const std::string name = g.NodeName(n);
        if (g.nodes[n].direction != 1)
            out.arrival[n] = Ps(constraints.PortArrival(g.top, name)).value_or(0);
        if (g.nodes[n].direction != 0)
            out.required[n] = Ps(constraints.PortRequired(g.top, name));
    }
    const std::vector<PathException> exceptions = constraints.Exceptions(g.top);
    for (const PathException& exception : exceptions) {
        // An empty `from` or `to` later matches any node. That is why an exception whose names all
        // came to nothing is taken out again; left in, it would hold for paths it did not name.
        // `names` is called only in this loop, so without exceptions the name index is not asked
        // for.
        ConstraintTimes::Exception& times = out.exceptions.emplace_back();
        times.kind = exception.kind;
        times.cycles = std::max(1, exception.cycles);
        times.from = Points(exception.from, true, names(), out.warnings);
        times.to = Points(exception.to, false, names(), out.warnings);
        // An exception whose every name is unknown applies to nothing.
        if ((times.from.empty() && !exception.from.empty()) || (times.to.empty() && !exception.to.empty()))
            out.exceptions.pop_back();
    }
    return out;
}

bool Analysis::Tag::operator<(const Tag& o) const {
    return std::tie(clock, falling, exceptions, through) <
           std::tie(o.clock, o.falling, o.exceptions, o.through);
}

Analysis::Analysis(const TimingGraph& g, const ConstraintTimes& constraintTimes, const PathFilter& filter,
                   bool propagate)
    : graph(g), constraints(constraintTimes), propagateClocks(propagate) {
    passes_ = Mark(g.nodes.size(), filter.through);
    blocked_ = Mark(g.nodes.size(), filter.notThrough);
    Propagate(filter);
    Evaluate(filter);
}

double Analysis::Latency(uint32_t clockPin) const {
    return propagateClocks ? graph.clockPins[clockPin].latency : 0;
}

uint32_t Analysis::TagOf(Tag tag) {
    // Tags are equal when neither sorts before the other. Reuse matters for size: the arrival
    // table holds one entry per node and tag.
    for (uint32_t t = 0; t < tags_.size(); ++t)
        if (!(tags_[t] < tag) && !(tag < tags_[t]))
            return t;
    tags_.push_back(std::move(tag));
    return static_cast<uint32_t>(tags_.size() - 1);
}

void Analysis::Seed(uint32_t node, Tag tag, double rise, double fall, int32_t pred) {
    if (blocked_[node] || !graph.timed[node])
        return;
    // Indexes are added in ascending order, so starts under the same exceptions get equal lists
    // and can share a tag.
    for (uint32_t e = 0; e < constraints.exceptions.size(); ++e)
        if (Contains(constraints.exceptions[e].from, node))
            tag.exceptions.push_back(e);
    seeds_.push_back({node, TagOf(std::move(tag)), rise, fall, pred});
}

// Paths start at input ports, at outputs of cells without delay data and at
// the outputs registers launch.
void Analysis::CollectSeeds(const PathFilter& filter) {
    const TimingGraph& g = graph;
    const auto wanted = [&](uint32_t node) { return filter.from.empty() || Contains(filter.from, node); };
    for (uint32_t n = 0; n < g.nodes.size(); ++n) {
        const Node& node = g.nodes[n];
        if (!wanted(n))
            continue;
        if (node.IsPort() && node.direction != 1)
            Seed(n, {}, constraints.arrival[n], constraints.arrival[n], kStart);
        if (!node.IsPort() && node.direction != 0) {
            const CellTiming& timing = *g.cells[static_cast<size_t>(node.cell)].timing;
            if (timing.source == DelaySource::kNone && !timing.constant)
                Seed(n, {}, 0, 0, kStart);
        }
    }
    for (uint32_t l = 0; l < g.launches.size(); ++l) {
        const Launch& launch = g.launches[l];
        if (!wanted(launch.output))
            continue;
        const ClockPin& pin = g.clockPins[launch.clockPin];
        const double latency = Latency(launch.clockPin);
        // An inverted clock pin turns the launching edge over: a rising launch behind one counts
        // as the clock's falling edge. The predecessor stores the launch as -3 - l, so launch 4
        // becomes -7 and Path reads it back.
        Seed(launch.output, {pin.clock, launch.falling != pin.inverted, {}, false}, latency + launch.rise,
             latency + launch.fall, -3 - static_cast<int32_t>(l));
    }
}

// Arrival tags: each start's own, and (when paths must pass points) a copy
// of each for the paths that passed one.
void Analysis::PlaceSeeds(bool through) {
    // Tags below `base_` have not passed a wanted point; tag t + base_ is the same tag after
    // passing one. With three tags, tag 1 turns into tag 4. TagOf must add no tag after this, as
    // the table's size is fixed here.
    base_ = static_cast<uint32_t>(tags_.size());
    tagCount_ = through ? 2 * base_ : base_;
    arrivals_.assign(graph.nodes.size() * tagCount_, Arrival{kNone, kNone, kNoArrival, 0});
    for (const SeedPoint& seed : seeds_) {
        Arrival& a = At(seed.node, passes_[seed.node] ? seed.tag + base_ : seed.tag);
        // The predecessor must be judged before the maxima below are raised.
        if (std::max(seed.rise, seed.fall) > std::max(a.rise, a.fall))
            a.pred = seed.pred;
        a.rise = std::max(a.rise, seed.rise);
        a.fall = std::max(a.fall, seed.fall);
    }
    for (uint32_t t = 0; through && t < base_; ++t) {
        Tag copy = tags_[t];
        copy.through = true;
        tags_.push_back(copy);
    }
}

// Every arrival at the node over every edge leaving it; the edge that gives
// a fanout its worst arrival is remembered for the path.
void Analysis::Relax(uint32_t v) {
    const TimingGraph& g = graph;
    for (uint32_t t = 0; t < tagCount_; ++t) {
        const Arrival from = At(v, t);
        if (from.pred == kNoArrival)
            continue;
        // The later of the two edges drives both results. From 100 rise and 120 fall, an edge of
        // 30 and 20 gives 150 and 140.
        const double worst = std::max(from.rise, from.fall);
        for (uint32_t k = g.fanoutStart[v]; k < g.fanoutStart[v + 1]; ++k) {
            const Edge& edge = g.edges[g.fanout[k]];
            // Once in the passed half a path stays there; the move happens at most once, on
            // entering a wanted node.
            const bool passes = tagCount_ > base_ && t < base_ && passes_[edge.to];
            Arrival& to = At(edge.to, passes ? t + base_ : t);
            if (worst + std::max(edge.rise, edge.fall) > std::max(to.rise, to.fall)) {
                to.pred = static_cast<int32_t>(g.fanout[k]);
                to.predTag = t;
            }
            to.rise = std::max(to.rise, worst + edge.rise);
            to.fall = std::max(to.fall, worst + edge.fall);
        }
    }
}

void Analysis::Propagate(const PathFilter& filter) {
    CollectSeeds(filter);
    PlaceSeeds(!filter.through.empty());
    // One pass is enough only if `graph.order` puts a node after those that feed it, so that its
    // arrivals are final when it is relaxed. A blocked node may get arrivals but hands none on.
    for (uint32_t v : graph.order)
        if (!blocked_[v])
            Relax(v);
}

// The required time of an end whose launch and capture are filled in; false
// when nothing constrains it.
bool Analysis::Required(PathEnd& end, uint32_t node) const {
    const auto& clocks = constraints.clocks;
    const auto waveform = [&](int32_t clock) -> const std::optional<ClockWaveform>& {
        static const std::optional<ClockWaveform> none;
        return clock < 0 ? none : clocks[static_cast<size_t>(clock)];
    };
    const auto& launch = waveform(end.launchClock);
    const auto& capture = waveform(end.captureClock);
    // `capture` must hold a waveform and `end.check` a check, as the cases below make sure. An
    // edge at 10000 with 3 cycles of 10000 is captured at 30000; latency then moves the required
    // time later and setup earlier.
    const auto byEdge = [&](double edge) {
        end.byEdge = true;
        end.captureTime = edge + (end.cycles - 1) * capture->period;
        end.required =
            end.captureTime + Latency(graph.checks[static_cast<size_t>(end.check)].clockPin) - end.setup;
        return true;
    };
    const auto given = [&](double required, const char* by) {
        end.required = required;
        end.requiredBy = by;
        return true;
    };
    switch (end.kind) {
    case PathKind::kRegisterToRegister:
        if (!launch || !capture)
            return false;
        return byEdge(end.launchTime +
                      CaptureDelta(*launch, end.launchFalling, *capture, end.captureFalling));
    case PathKind::kInputToRegister:
        // A given delay beats the clock, and counts from 0 with only setup taken off.
        if (constraints.delays.inputToRegister)
            return given(*constraints.delays.inputToRegister - end.setup, "input2register");
        return capture && byEdge(EdgeAfter(*capture, end.captureFalling, 0));
    case PathKind::kRegisterToOutput:
        // The port's own time comes first and is absolute; the two choices after it count from the
        // launch edge.
        if (constraints.required[node])
            return given(*constraints.required[node], "REQUIRED_TIME of the port");
        if (constraints.delays.registerToOutput)
            return given(end.launchTime + *constraints.delays.registerToOutput, "register2output");
        return launch && given(end.launchTime + end.cycles * launch->period, "the next launching clock edge");
    case PathKind::kInputToOutput:
        if (constraints.required[node])
            return given(*constraints.required[node], "REQUIRED_TIME of the port");
        if (constraints.delays.inputToOutput)
            return given(*constraints.delays.inputToOutput, "input2output");
        return false;
    }
    return false;
}

// Applies the path exceptions of a start to an end: false when the path is
// false, else the end's multicycle.
bool Analysis::ApplyExceptions(const Tag& start, PathEnd& end) const {
    for (uint32_t e = 0; e < constraints.exceptions.size(); ++e) {
        const auto& exception = constraints.exceptions[e];
        // `start.exceptions` holds only exceptions that name the start, so one without `from` has
        // to be let in separately.
        const bool from =
            exception.from.empty() ||
            std::find(start.exceptions.begin(), start.exceptions.end(), e) != start.exceptions.end();
        if (!from || !(exception.to.empty() || Contains(exception.to, end.node)))
            continue;
        // One matching false path settles it, whatever multicycles match; among multicycles the
        // largest holds.
        if (exception.kind == PathException::kFalse)
            return false;
        end.cycles = std::max(end.cycles, exception.cycles);
    }
    return true;
}

// A register-to-register path of one clock: the period it needs.
void Analysis::NoteClockPeriod(const PathEnd& end) {
    ClockSummary& clock = clocks[static_cast<size_t>(end.launchClock)];
    // `share` is the part of a period between launch and capture edge. With 4000 of 10000 high,
    // rising to falling has 0.4: a need of 1200 asks for a period of 3000. Falling to rising has
    // 0.6 and asks for 2000.
    double share = 1;
    if (end.launchFalling != end.captureFalling) {
        const double high = clock.waveform ? clock.waveform->high / clock.waveform->period : 0.5;
        share = end.captureFalling ? high : 1 - high;
    }
    // The arrival includes the launch time, which is no delay, so it comes off; latency at the
    // capturing pin gives time back.
    const double need = end.arrival - end.launchTime + end.setup -
                        Latency(graph.checks[static_cast<size_t>(end.check)].clockPin);
    clock.minPeriod = std::max(clock.minPeriod, need / (share * end.cycles));
    if (end.constrained && (!clock.hasSlack || end.slack < clock.worstSlack)) {
        clock.hasSlack = true;
        clock.worstSlack = end.slack;
    }
}

void Analysis::EvaluateEnd(uint32_t node, int32_t check, uint32_t tag, PathEnd& worst, bool& any) {
    const Arrival& a = At(node, tag);
    if (a.pred == kNoArrival)
        return;
    const Tag& start = tags_[tag];
    PathEnd end;
    end.node = node;
    end.check = check;
    end.tag = tag;
    // Returns before `any` is set, so an end reached only over false paths is not listed.
    if (!ApplyExceptions(start, end))
        return;
    const bool fromRegister = start.clock >= 0;
    end.launchClock = start.clock;
    end.launchFalling = start.falling;
    if (fromRegister && constraints.clocks[static_cast<size_t>(start.clock)])
        end.launchTime = EdgeTime(*constraints.clocks[static_cast<size_t>(start.clock)], start.falling);
    if (check >= 0) {
        const Check& c = graph.checks[static_cast<size_t>(check)];
        const ClockPin& pin = graph.clockPins[c.clockPin];
        end.captureClock = pin.clock;
        end.captureFalling = c.falling != pin.inverted;
        end.setup = c.setup;
        end.kind = fromRegister ? PathKind::kRegisterToRegister : PathKind::kInputToRegister;
    } else {
        end.kind = fromRegister ? PathKind::kRegisterToOutput : PathKind::kInputToOutput;
    }
    end.arrival = end.launchTime + std::max(a.rise, a.fall);
    // Required reads the kind, clocks, edges, launch time, setup and cycles, so these must be
    // filled in before. The slack means something only when `constrained` is true.
    end.constrained = Required(end, node);
    end.slack = end.required - end.arrival;
    // Done for each tag, not just the worst, since the path with the least slack need not ask for
    // the longest period.
    if (end.kind == PathKind::kRegisterToRegister && end.launchClock >= 0 &&
        end.launchClock == end.captureClock)
        NoteClockPeriod(end);
    // The least slack; among unconstrained ends the most arrival plus setup.
    const bool worse =
        !any || (end.constrained && (!worst.constrained || end.slack < worst.slack)) ||
        (!end.constrained && !worst.constrained && end.arrival + end.setup > worst.arrival + worst.setup);
    if (worse)
        worst = end;
    any = true;
}

void Analysis::Evaluate(const PathFilter& filter) {
    const TimingGraph& g = graph;
    clocks.resize(g.clocks.size());
    for (size_t c = 0; c < g.clocks.size(); ++c)
        clocks[c].waveform = constraints.clocks[c];
    const uint32_t first = filter.through.empty() ? 0 : base_;
    // The end points: register inputs with their checks (the worst check of
    // an input checked against several edges counts), then output ports.
    std::vector<std::pair<uint32_t, int32_t>> points;
    for (int32_t c = 0; c < static_cast<int32_t>(g.checks.size()); ++c)
        points.emplace_back(g.checks[static_cast<size_t>(c)].data, c);
    // Brings the checks of one input together, since the loop below takes a run of equal nodes as
    // one end.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (uint32_t n = 0; n < g.nodes.size(); ++n)
        if (g.nodes[n].IsPort() && g.nodes[n].direction != 0)
            points.emplace_back(n, -1);
    for (size_t i = 0; i < points.size();) {
        const uint32_t node = points[i].first;
        PathEnd worst;
        bool any = false;
        const bool wanted = (filter.to.empty() || Contains(filter.to, node)) && !blocked_[node];
        // `i` must advance over unwanted nodes too, or the outer loop would stand still; hence
        // `wanted` sits in the inner condition.
        for (; i < points.size() && points[i].first == node; ++i)
            for (uint32_t t = first; wanted && t < tagCount_; ++t)
                EvaluateEnd(node, points[i].second, t, worst, any);
        if (any)
            ends.push_back(worst);
    }
    std::stable_sort(ends.begin(), ends.end(), [](const PathEnd& a, const PathEnd& b) {
        if (a.constrained != b.constrained)
            return a.constrained;
        return a.constrained ? a.slack < b.slack : a.arrival > b.arrival;
    });
}

std::vector<PathPoint> Analysis::Path(const PathEnd& end) const {
    std::vector<PathPoint> points;
    uint32_t node = end.node, tag = end.tag;
    // A path without loops has no more nodes than the graph, so the guard ends the walk even if
    // predecessors formed a loop.
    for (size_t guard = 0; guard <= graph.nodes.size(); ++guard) {
        const Arrival& a = At(node, tag);
        PathPoint& point = points.emplace_back();
        point.node = node;
        point.rise = end.launchTime + a.rise;
        point.fall = end.launchTime + a.fall;
        // Negative predecessors mark a start: -7 gives launch 4, while values above -3 give -1, no
        // launch.
        if (a.pred < 0) {
            point.launch = a.pred <= -3 ? -3 - a.pred : -1;
            break;
        }
        point.edge = a.pred;
        node = graph.edges[static_cast<size_t>(a.pred)].from;
        tag = a.predTag;
    }
    std::reverse(points.begin(), points.end());
    return points;
}

} // namespace zorovure::timing
