/*
 * Splits the graph into strongly connected components, records a cycle for each one that loops,
 * and then makes the rest orderable. FindLoops drives the steps: Components works on all edges,
 * Cycle picks the pins to record, and BreakComponent marks edges in the shared `removed` flags
 * unless the loop's pins are set untimed instead. Order runs last because it reads both `removed`
 * and `timed` to rebuild the fanout arrays and the topological order.
 */
#include "engine/timing/graph_loops.h"

#include <algorithm>
#include <deque>

namespace zorovure::timing {

namespace {

// Edges by the node they leave.
struct Adjacency {
    // The edges leaving node n are edges[start[n]] up to, but not including, edges[start[n + 1]].
    // For edges 0->1, 0->2 and 2->1 over three nodes, start is {0, 2, 2, 3}.
    std::vector<uint32_t> start, edges;

    // `keep` is asked twice per edge, once to count and once to place, so it must give the same
    // answer both times. Counts go one slot up so that the running sum turns them into start
    // positions.
    template <class Keep> Adjacency(const TimingGraph& g, Keep keep) : start(g.nodes.size() + 1, 0) {
        for (uint32_t e = 0; e < g.edges.size(); ++e)
            if (keep(e))
                ++start[g.edges[e].from + 1];
        for (size_t n = 0; n < g.nodes.size(); ++n)
            start[n + 1] += start[n];
        edges.resize(start.back());
        // A moving copy of the start positions; `start` itself must stay intact for the lookups.
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (uint32_t e = 0; e < g.edges.size(); ++e)
            if (keep(e))
                edges[fill[g.edges[e].from]++] = e;
    }
};

// Strongly connected components (Tarjan, without recursion): the component
// of every node.
std::vector<int32_t> Components(const TimingGraph& g, const Adjacency& adj) {
    const auto count = static_cast<uint32_t>(g.nodes.size());
    std::vector<int32_t> component(count, -1), index(count, -1), low(count, 0);
    std::vector<uint32_t> stack, position(count, 0);
    std::vector<bool> onStack(count, false);
    // `calls` stands in for the recursion, so a long chain of logic cannot exhaust the program
    // stack. `stack` holds the visited nodes that have no component yet, and `position` remembers
    // the next edge to look at in each node.
    std::vector<uint32_t> calls;
    int32_t next = 0, components = 0;
    for (uint32_t root = 0; root < count; ++root) {
        if (index[root] >= 0)
            continue;
        calls.push_back(root);
        while (!calls.empty()) {
            const uint32_t v = calls.back();
            if (index[v] < 0) {
                index[v] = low[v] = next++;
                position[v] = adj.start[v];
                stack.push_back(v);
                onStack[v] = true;
            }
            if (position[v] < adj.start[v + 1]) {
                const uint32_t w = g.edges[adj.edges[position[v]++]].to;
                // An unvisited target is walked first; its low value reaches v when it is popped
                // below. A target already given a component is ignored, since it cannot lead back
                // to v.
                if (index[w] < 0)
                    calls.push_back(w);
                else if (onStack[w])
                    low[v] = std::min(low[v], index[w]);
                continue;
            }
            calls.pop_back();
            if (!calls.empty())
                low[calls.back()] = std::min(low[calls.back()], low[v]);
            // v is the first visited node of its component, and everything above it on the stack
            // belongs to it. A component gets its number only after those it leads to, which is
            // why sinks come first.
            if (low[v] == index[v]) {
                uint32_t w = 0;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[w] = false;
                    component[w] = components;
                } while (w != v);
                ++components;
            }
        }
    }
    return component;
}

// One cycle through `first` inside its component, as the pins in order.
std::vector<uint32_t> Cycle(const TimingGraph& g, const Adjacency& adj, const std::vector<int32_t>& component,
                            uint32_t first) {
    // A breadth-first search, so the cycle found is a shortest one through `first`. -1 marks a
    // node not reached yet.
    std::vector<int64_t> previous(g.nodes.size(), -1);
    std::deque<uint32_t> queue{first};
    while (!queue.empty()) {
        const uint32_t v = queue.front();
        queue.pop_front();
        for (uint32_t k = adj.start[v]; k < adj.start[v + 1]; ++k) {
            const uint32_t w = g.edges[adj.edges[k]].to;
            if (component[w] != component[first])
                continue;
            // With edges 3->5, 5->7 and 7->3 and `first` 3, the search closes at v = 7, collects
            // {7, 5, 3} backwards and returns {3, 5, 7}. A self-loop gives just {first}.
            if (w == first) {
                std::vector<uint32_t> cycle{v};
                while (cycle.back() != first)
                    cycle.push_back(static_cast<uint32_t>(previous[cycle.back()]));
                std::reverse(cycle.begin(), cycle.end());
                return cycle;
            }
            if (previous[w] < 0 && w != first) {
                previous[w] = v;
                queue.push_back(w);
            }
        }
    }
    return {first};
}

// Leaves out the edges that close a cycle in a depth-first walk of the
// component from its members in order; the first such edge is answered.
int32_t BreakComponent(const TimingGraph& g, const Adjacency& adj, const std::vector<int32_t>& component,
                       const std::vector<uint32_t>& members, std::vector<bool>& removed) {
    // kOpen means the node is on the current walk, kDone that all its edges have been followed.
    enum : uint8_t { kNew, kOpen, kDone };
    std::vector<uint8_t> state(g.nodes.size(), kNew);
    int32_t first = -1;
    std::vector<std::pair<uint32_t, uint32_t>> calls; // node, next fanout position
    for (uint32_t root : members) {
        if (state[root] != kNew)
            continue;
        calls.push_back({root, adj.start[root]});
        state[root] = kOpen;
        while (!calls.empty()) {
            // These are references into `calls`: advancing k saves the position for the return to
            // this node, and the push below may invalidate both, so nothing may use them after it.
            auto& [v, k] = calls.back();
            if (k == adj.start[v + 1]) {
                state[v] = kDone;
                calls.pop_back();
                continue;
            }
            const uint32_t e = adj.edges[k++];
            const uint32_t w = g.edges[e].to;
            if (component[w] != component[v])
                continue;
            // An edge to an open node closes a cycle, a self-loop included. Edges to finished
            // nodes stay, because they cannot close one; without the removed edges the component
            // is acyclic.
            if (state[w] == kOpen) {
                removed[e] = true;
                if (first < 0)
                    first = static_cast<int32_t>(e);
            } else if (state[w] == kNew) {
                state[w] = kOpen;
                calls.push_back({w, adj.start[w]});
            }
        }
    }
    return first;
}

void Order(TimingGraph& g, const std::vector<bool>& removed) {
    // Edges touching an untimed pin are dropped too, so a pin fed only by loop pins has no
    // incoming edges left and starts the order like an input.
    const auto follow = [&](uint32_t e) {
        return !removed[e] && g.timed[g.edges[e].from] && g.timed[g.edges[e].to];
    };
    Adjacency adj(g, follow);
    g.fanoutStart = std::move(adj.start);
    g.fanout = std::move(adj.edges);
    std::vector<uint32_t> incoming(g.nodes.size(), 0);
    for (uint32_t e : g.fanout)
        ++incoming[g.edges[e].to];
    g.order.clear();
    for (uint32_t n = 0; n < g.nodes.size(); ++n)
        if (g.timed[n] && incoming[n] == 0)
            g.order.push_back(n);
    // The order doubles as the work queue and grows while it is walked, hence the index instead of
    // iterators. A node enters once its last followed incoming edge is counted off, so it comes
    // after all its drivers.
    for (size_t i = 0; i < g.order.size(); ++i) {
        const uint32_t v = g.order[i];
        for (uint32_t k = g.fanoutStart[v]; k < g.fanoutStart[v + 1]; ++k)
            if (--incoming[g.edges[g.fanout[k]].to] == 0)
                g.order.push_back(g.edges[g.fanout[k]].to);
    }
}

} // namespace

void FindLoops(TimingGraph& g, bool breakLoops) {
    const Adjacency all(g, [](uint32_t) { return true; });
    const std::vector<int32_t> component = Components(g, all);
    std::vector<std::vector<uint32_t>> members;
    for (uint32_t n = 0; n < g.nodes.size(); ++n) {
        if (static_cast<size_t>(component[n]) >= members.size())
            members.resize(static_cast<size_t>(component[n]) + 1);
        members[static_cast<size_t>(component[n])].push_back(n);
    }
    // A single node forms a component whether or not it loops; only an edge to itself tells the
    // two apart.
    std::vector<bool> selfLoop(g.nodes.size(), false);
    for (const Edge& edge : g.edges)
        if (edge.from == edge.to)
            selfLoop[edge.from] = true;
    std::vector<bool> removed(g.edges.size(), false);
    g.timed.assign(g.nodes.size(), true);
    // Components come out sinks first; loops are reported from the inputs on.
    for (auto c = members.rbegin(); c != members.rend(); ++c) {
        if (c->size() < 2 && !selfLoop[c->front()])
            continue;
        Loop& loop = g.loops.emplace_back();
        // Members were gathered in node order, so the cycle starts at the component's lowest node
        // number. The size and self-loop test above guarantees that a cycle exists.
        loop.nodes = Cycle(g, all, component, c->front());
        if (breakLoops) {
            loop.brokenEdge = BreakComponent(g, all, component, *c, removed);
        } else {
            for (uint32_t n : *c)
                g.timed[n] = false;
        }
    }
    Order(g, removed);
}

} // namespace zorovure::timing
