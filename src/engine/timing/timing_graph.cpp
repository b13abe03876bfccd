/*
 * Flattens a design hierarchy into a graph of nodes, nets, delay edges, launches and checks, then
 * finds the clocks behind the register clock pins. The hierarchy walk gives the nets of each
 * occurrence ids and joins ids that meet at instance ports; only when the walk is over do the
 * joined sets become flat nets with drivers and loads. Wire edges need those lists, and clock
 * tracing needs the lists together with the launches and checks, so BuildTimingGraph runs the
 * steps in a fixed order. Names are rebuilt on request from the chain of parent occurrences.
 */
#include "engine/timing/timing_graph.h"

#include "engine/db/database.h"
#include "engine/db/design_paths.h"
#include "engine/timing/graph_loops.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace zorovure::timing {

namespace {

using namespace db;

// Local numbers of a view's nets by their arena index.
struct NetIndex {
    uint32_t first = 0;
    std::vector<int32_t> local;
    // A negative index, one outside the view's range and one in a gap of that range all give -1,
    // so callers can pass the net of an unconnected pin or port directly.
    int32_t Of(int32_t net) const {
        if (net < 0 || static_cast<uint32_t>(net) < first || net - first >= local.size())
            return -1;
        return local[static_cast<uint32_t>(net) - first];
    }
};

// Union-find over the nets of every occurrence: a net and the nets it meets
// through the ports of hierarchical instances are one.
class NetSets {
public:
    uint32_t Add() {
        parent_.push_back(static_cast<uint32_t>(parent_.size()));
        return parent_.back();
    }
    uint32_t Find(uint32_t x) {
        while (parent_[x] != x)
            x = parent_[x] = parent_[parent_[x]];
        return x;
    }
    // The set of the lower id stays the representative (the net met first,
    // highest in the hierarchy, names it).
    void Join(uint32_t a, uint32_t b) {
        // Links must run between representatives; linking a plain member would cut it off from its
        // old set. Joining 7 with 3 makes 3 the parent of 7, so a root is the lowest id of its
        // set, which ResolveNets relies on.
        a = Find(a);
        b = Find(b);
        if (a != b)
            parent_[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<uint32_t> parent_;
};

// Walks the hierarchy depth first and fills the graph's occurrences, cells, nodes and nets. During
// the walk Node::net holds a union-find id; ResolveNets replaces it with the flat net's index, so
// a builder serves for one Build.
class GraphBuilder {
public:
    GraphBuilder(TimingGraph& graph, CellTimingLibrary& library) : g_(graph), library_(library) {}

    // The top must resolve to a view; BuildTimingGraph checks this first.
    void Build(void* top) {
        Arena* arena = nullptr;
        const View* view = Get<View>(top, &arena);
        // The top is occurrence 0 with parent -1, and OccurrencePrefix stops there, so names
        // inside the top carry no prefix.
        g_.occurrences.push_back({-1, nullptr, top, 0});
        const std::vector<uint32_t> netIds = Expand(0, *arena, *view, {});
        for (uint32_t port : view->ports) {
            const Port& object = arena->ports[port];
            const int32_t local = Nets(*view).Of(object.net);
            Node& node = g_.nodes.emplace_back();
            node.object = arena->H(kPort, port);
            node.direction = object.dir;
            // An unconnected port gets a nameless net of its own, so that each node has a valid
            // net.
            node.net = local >= 0 ? netIds[static_cast<size_t>(local)] : NewNet(nullptr, 0);
        }
        ResolveNets();
    }

private:
    // Built once per view and shared by its occurrences. The reference stays valid while deeper
    // views are added during the recursion, because unordered_map does not move its elements.
    const NetIndex& Nets(const View& view) {
        NetIndex& index = netIndex_[&view];
        if (index.local.empty() && !view.nets.empty()) {
            const auto [low, high] = std::minmax_element(view.nets.begin(), view.nets.end());
            index.first = *low;
            // Nets 12, 10 and 15 give first = 10 and six slots: slot 2 holds 0, slot 0 holds 1,
            // slot 5 holds 2, and the rest stay -1.
            index.local.assign(*high - *low + 1, -1);
            for (uint32_t k = 0; k < view.nets.size(); ++k)
                index.local[view.nets[k] - *low] = static_cast<int32_t>(k);
        }
        return index;
    }

    // Both containers grow together, so the returned id also indexes netObjects_.
    uint32_t NewNet(void* net, int32_t occurrence) {
        netObjects_.emplace_back(net, occurrence);
        return sets_.Add();
    }

    // Ids of the view's nets in this occurrence; `portNets` holds the id each
    // port meets outside (-1 when open).
    std::vector<uint32_t> Expand(int32_t occurrence, Arena& arena, const View& view,
                                 const std::vector<int32_t>& portNets) {
        const NetIndex& index = Nets(view);
        std::vector<uint32_t> ids(view.nets.size());
        for (size_t k = 0; k < view.nets.size(); ++k)
            ids[k] = NewNet(arena.H(kNet, view.nets[k]), occurrence);
        for (size_t k = 0; k < portNets.size() && k < view.ports.size(); ++k) {
            const int32_t local = index.Of(arena.ports[view.ports[k]].net);
            // If two ports share one inner net, the outer nets are joined too: inner id 9 meeting
            // outer ids 2 and 5 leaves all three in the set of 2.
            if (portNets[k] >= 0 && local >= 0)
                sets_.Join(ids[static_cast<size_t>(local)], static_cast<uint32_t>(portNets[k]));
        }
        for (uint32_t inst : view.insts) {
            const Inst& object = arena.insts[inst];
            Arena* defArena = nullptr;
            const View* def = Get<View>(object.def, &defArena);
            if (!def)
                continue;
            // Only user views that are not black boxes are opened; any other resolved definition
            // becomes a leaf cell timed from the library.
            if (def->flags.user && !def->flags.blackBox)
                Descend(occurrence, arena, index, ids, inst, *defArena, *def);
            else
                AddLeaf(occurrence, arena, index, ids, inst);
        }
        return ids;
    }

    void Descend(int32_t occurrence, Arena& arena, const NetIndex& index, const std::vector<uint32_t>& ids,
                 uint32_t inst, Arena& defArena, const View& def) {
        const Inst& object = arena.insts[inst];
        std::vector<int32_t> portNets(def.ports.size(), -1);
        for (uint32_t pin : object.pins) {
            const Pin& p = arena.pins[pin];
            Ref ref;
            const int32_t local = index.Of(p.net);
            if (local < 0 || !Decode(p.port, ref))
                continue;
            // Pins may come in any order and some may be absent, so each is matched to its
            // position in the definition's port list, the order in which Expand reads portNets.
            auto found = std::find(def.ports.begin(), def.ports.end(), ref.index);
            if (found != def.ports.end())
                portNets[static_cast<size_t>(found - def.ports.begin())] = static_cast<int32_t>(ids[local]);
        }
        // The child's entry must exist before Expand runs, since its nets and cells record that
        // occurrence index.
        const int depth = g_.occurrences[static_cast<size_t>(occurrence)].depth + 1;
        g_.occurrences.push_back({occurrence, arena.H(kInst, inst), object.def, depth});
        Expand(static_cast<int32_t>(g_.occurrences.size() - 1), defArena, def, portNets);
    }

    void AddLeaf(int32_t occurrence, Arena& arena, const NetIndex& index, const std::vector<uint32_t>& ids,
                 uint32_t inst) {
        const Inst& object = arena.insts[inst];
        const CellTiming& timing = library_.Of(object.def);
        LeafCell& cell = g_.cells.emplace_back();
        const auto cellIndex = static_cast<int32_t>(g_.cells.size() - 1);
        cell.inst = arena.H(kInst, inst);
        cell.occurrence = occurrence;
        cell.timing = &timing;
        cell.firstPin = static_cast<uint32_t>(g_.pinNodes.size());
        cell.pinCount = static_cast<uint32_t>(Get<View>(object.def)->ports.size());
        // One slot per port of the cell, -1 until a connected pin fills it; arcs later find their
        // nodes through these slots.
        g_.pinNodes.resize(g_.pinNodes.size() + cell.pinCount, -1);
        if (!timing.polarityAttribute.empty())
            for (uint32_t att : object.atts)
                if (arena.atts[att].name == timing.polarityAttribute)
                    cell.polarityFlipped = arena.atts[att].value == "0";
        for (uint32_t pin : object.pins) {
            const Pin& p = arena.pins[pin];
            const int32_t local = timing.LocalPort(p.port);
            const int32_t net = index.Of(p.net);
            if (local < 0 || net < 0)
                continue;
            // Taken before the node is appended, so the current size is the new node's index.
            g_.pinNodes[cell.firstPin + static_cast<uint32_t>(local)] = static_cast<int32_t>(g_.nodes.size());
            Node& node = g_.nodes.emplace_back();
            node.object = arena.H(kPin, pin);
            node.cell = cellIndex;
            node.net = ids[static_cast<size_t>(net)];
            node.local = static_cast<uint32_t>(local);
            const Port* port = Get<Port>(p.port);
            node.direction = port ? port->dir : 0;
        }
    }

    // Nets of one set become one flat net named by its first member.
    void ResolveNets() {
        std::vector<int32_t> flat(netObjects_.size(), -1);
        for (uint32_t id = 0; id < netObjects_.size(); ++id) {
            const uint32_t root = sets_.Find(id);
            // Ids are visited in ascending order and a root is the lowest of its set, so a flat
            // net is created when its root comes up, and later members find it ready.
            if (flat[root] < 0) {
                flat[root] = static_cast<int32_t>(g_.nets.size());
                FlatNet& net = g_.nets.emplace_back();
                net.net = netObjects_[root].first;
                net.occurrence = netObjects_[root].second;
            }
            flat[id] = flat[root];
            if (netObjects_[id].first)
                g_.netMembers.push_back(
                    {netObjects_[id].first, netObjects_[id].second, static_cast<uint32_t>(flat[id])});
        }
        for (uint32_t n = 0; n < g_.nodes.size(); ++n) {
            Node& node = g_.nodes[n];
            node.net = static_cast<uint32_t>(flat[node.net]);
            FlatNet& net = g_.nets[node.net];
            // A top-level input drives the design; a pin's output drives its net.
            const bool drives = node.IsPort() ? node.direction != 1 : node.direction != 0;
            // Direction 0 on a top-level port only drives and 1 only loads; on a cell pin it is
            // the reverse. Any other direction puts the node in both lists.
            const bool loads = node.IsPort() ? node.direction != 0 : node.direction != 1;
            if (drives)
                net.drivers.push_back(n);
            if (loads)
                net.loads.push_back(n);
        }
    }

    TimingGraph& g_;
    CellTimingLibrary& library_;
    NetSets sets_;
    std::vector<std::pair<void*, int32_t>> netObjects_;
    std::unordered_map<const View*, NetIndex> netIndex_;
};

void AddEdges(TimingGraph& g) {
    for (uint32_t n = 0; n < g.nets.size(); ++n) {
        const FlatNet& net = g.nets[n];
        // The wire delay depends on the number of loads and is the same for each driver and load
        // pair: one driver with three loads gives three edges of equal delay.
        const double wire = g.settings.WireDelay(net.loads.size());
        for (uint32_t driver : net.drivers)
            for (uint32_t load : net.loads)
                if (load != driver)
                    g.edges.push_back({driver, load, wire, wire, -1});
    }
    for (int32_t c = 0; c < static_cast<int32_t>(g.cells.size()); ++c) {
        const CellTiming& timing = *g.cells[static_cast<size_t>(c)].timing;
        const bool flipped = g.cells[static_cast<size_t>(c)].polarityFlipped;
        for (const CombArc& arc : timing.comb) {
            const int32_t from = g.PinNode(c, arc.from), to = g.PinNode(c, arc.to);
            // Arcs that touch an unconnected pin are dropped, here and for the launches and checks
            // below.
            if (from >= 0 && to >= 0)
                g.edges.push_back({uint32_t(from), uint32_t(to), arc.rise, arc.fall, c});
        }
        for (const LaunchArc& arc : timing.launch) {
            const int32_t clock = g.PinNode(c, arc.clock), to = g.PinNode(c, arc.to);
            if (clock >= 0 && to >= 0)
                g.launches.push_back(
                    {uint32_t(clock), uint32_t(to), arc.rise, arc.fall, arc.falling != flipped, c});
        }
        for (const CheckArc& arc : timing.checks) {
            const int32_t data = g.PinNode(c, arc.data), clock = g.PinNode(c, arc.clock);
            if (data >= 0 && clock >= 0)
                g.checks.push_back(
                    {uint32_t(data), uint32_t(clock), arc.setup, arc.hold, arc.falling != flipped, c});
        }
    }
}

// Follows a clock pin back through wires, buffers and inverters to the port
// or pin that drives it.
class ClockTracer {
public:
    explicit ClockTracer(TimingGraph& g) : g_(g) { g_.clockPins.assign(g_.nodes.size(), {}); }

    void Trace(uint32_t pin) {
        ClockPin& out = g_.clockPins[pin];
        // Several arcs can share a clock pin. The set also remembers pins whose trace found no
        // clock; tracing those again would add their latency twice.
        if (out.clock >= 0 || traced_.count(pin))
            return;
        traced_.insert(pin);
        uint32_t node = pin;
        // The limit ends the walk in a ring of buffers or inverters, which has no source to reach.
        for (int step = 0; step < 1000; ++step) {
            const FlatNet& net = g_.nets[g_.nodes[node].net];
            // With no driver or several there is no single source to follow, so the pin is left
            // without a clock.
            if (net.drivers.size() != 1)
                return;
            const uint32_t driver = net.drivers.front();
            out.latency += g_.settings.WireDelay(net.loads.size());
            const int32_t input = BufferInput(driver, out);
            // A port, a register output or a gate with several inputs ends the walk and is itself
            // the clock source, so a gated clock counts as a clock separate from the one feeding
            // the gate.
            if (input < 0) {
                out.clock = ClockOf(driver);
                return;
            }
            node = static_cast<uint32_t>(input);
        }
    }

private:
    // The one input of a buffer or inverter that drives `output`; -1 for a
    // port or any other cell.
    int32_t BufferInput(uint32_t output, ClockPin& pin) const {
        const Node& node = g_.nodes[output];
        if (node.IsPort())
            return -1;
        const CellTiming& timing = *g_.cells[static_cast<size_t>(node.cell)].timing;
        const CombArc* only = nullptr;
        for (const CombArc& arc : timing.comb)
            if (arc.to == node.local) {
                // Several arcs from the same input still make a buffer, and the last one gives the
                // delay; a second input does not.
                if (only && only->from != arc.from)
                    return -1;
                only = &arc;
            }
        if (!only || timing.IsRegister())
            return -1;
        const int32_t input = g_.PinNode(node.cell, only->from);
        if (input >= 0) {
            // The slower transition counts: rise 40 and fall 55 add 55.
            pin.latency += std::max(only->rise, only->fall);
            // Each inverting cell toggles the flag, so two inverters in a row cancel out.
            pin.inverted = pin.inverted != timing.inverting;
        }
        return input;
    }

    int32_t ClockOf(uint32_t source) {
        // The next free index is stored only if the source is new; pins that trace back to the
        // same source therefore share one clock.
        auto [slot, added] = bySource_.try_emplace(source, static_cast<int32_t>(g_.clocks.size()));
        if (added)
            g_.clocks.push_back(
                {source, g_.nodes[source].IsPort() ? g_.NodeName(source) : g_.NetName(g_.nodes[source].net)});
        return slot->second;
    }

    TimingGraph& g_;
    std::unordered_map<uint32_t, int32_t> bySource_;
    std::unordered_set<uint32_t> traced_;
};

// Clocks are numbered in the order they are first met, launches before checks.
void TraceClocks(TimingGraph& g) {
    ClockTracer tracer(g);
    for (const Launch& launch : g.launches)
        tracer.Trace(launch.clockPin);
    for (const Check& check : g.checks)
        tracer.Trace(check.clockPin);
}

void NoteCellsWithoutData(TimingGraph& g) {
    std::vector<std::string> names;
    for (const LeafCell& cell : g.cells)
        if (cell.timing->source == DelaySource::kNone && !cell.timing->constant)
            names.push_back(cell.timing->name);
    std::sort(names.begin(), names.end());
    // Sorting has brought equal names together, so a cell used by many instances is listed once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    g.noDataCells = std::move(names);
}

} // namespace

std::string TimingGraph::OccurrencePrefix(int32_t occurrence) const {
    std::string prefix;
    // Climbs from the innermost occurrence and puts each name in front, so b inside a yields a,
    // separator, b, separator.
    for (int32_t o = occurrence; o > 0; o = occurrences[static_cast<size_t>(o)].parent)
        prefix = std::string(Get<Inst>(occurrences[static_cast<size_t>(o)].inst)->name) + DesignSeparator() +
                 prefix;
    return prefix;
}

std::string TimingGraph::CellName(int32_t cell) const {
    const LeafCell& leaf = cells[static_cast<size_t>(cell)];
    const Inst* inst = Get<Inst>(leaf.inst);
    return OccurrencePrefix(leaf.occurrence) + (inst ? inst->name : "");
}

std::string TimingGraph::PinPortName(uint32_t node) const {
    const Node& n = nodes[node];
    // A cell node's object is a pin, which leads to its port; a top-level node's object is the
    // port itself.
    const Pin* pin = Get<Pin>(n.object);
    const Port* port = pin ? Get<Port>(pin->port) : Get<Port>(n.object);
    return port ? port->name : "";
}

std::string TimingGraph::NodeName(uint32_t node) const {
    const Node& n = nodes[node];
    return n.IsPort() ? PinPortName(node) : CellName(n.cell) + "/" + PinPortName(node);
}

std::string TimingGraph::NetName(uint32_t net) const {
    const FlatNet& flat = nets[net];
    const Net* object = Get<Net>(flat.net);
    return object ? OccurrencePrefix(flat.occurrence) + object->name : "";
}

// Without a view the result holds just the top and the settings, with no nodes or library.
std::unique_ptr<TimingGraph> BuildTimingGraph(void* top, const DelaySettings& settings, bool breakLoops) {
    auto graph = std::make_unique<TimingGraph>();
    graph->top = top;
    graph->settings = settings;
    const View* view = Get<View>(top);
    graph->rtl = view && view->flags.rtl;
    if (!view)
        return graph;
    // The graph owns the library because its cells keep pointers to the timing data obtained from
    // it.
    graph->library = std::make_unique<CellTimingLibrary>(settings.derate, settings.variant);
    GraphBuilder(*graph, *graph->library).Build(top);
    AddEdges(*graph);
    FindLoops(*graph, breakLoops);
    // Follows nets and pin nodes rather than edges, and needs the launches and checks that
    // AddEdges collected.
    TraceClocks(*graph);
    NoteCellsWithoutData(*graph);
    return graph;
}

} // namespace zorovure::timing
