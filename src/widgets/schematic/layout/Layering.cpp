/*
 * Gives each node a layer so that signals run from left to right where loops allow it. Nets become
 * edges from driver to reader, loops are cut by turning edges round, and the longest path over the
 * acyclic result sets the first layers. Later passes shift borders, sources, taps, buffers and
 * supplies, each working on the layers the previous one left, so their order matters. Layers live
 * in a separate vector until the final step numbers them without gaps and writes them to the
 * nodes.
 */
#include "widgets/schematic/layout/Layering.h"

#include "widgets/schematic/layout/StrongComponents.h"

#include <algorithm>
#include <limits>

namespace schematic {

namespace {

// One driver and one reader. Two nodes may be joined by several edges. Whether an edge is turned
// is kept in a separate vector, so from and to hold the signal's own direction.
struct Edge {
    int from = -1;
    int to = -1;
    int limit = -1; // a preferred place to cut a loop spanning at most this many layers; -1 none
};

// Out-edges of each node as a compact adjacency list.
struct Adjacency {
    QVector<int> start; // per node, into `edges`; size nodes + 1
    QVector<int> edges; // edge indexes
};

// Out-degrees are counted one place higher, summed into start positions, and the edges are then
// filed. Edges 0 to 1, 0 to 2 and 1 to 2 give the starts 0, 2, 3, 3. A reversed edge is filed
// under its `to` node.
Adjacency Outgoing(int nodes, const QVector<Edge>& edges, const QVector<bool>& reversed) {
    Adjacency adjacency;
    adjacency.start.fill(0, nodes + 1);
    for (int e = 0; e < edges.size(); ++e)
        ++adjacency.start[(reversed[e] ? edges[e].to : edges[e].from) + 1];
    for (int n = 0; n < nodes; ++n)
        adjacency.start[n + 1] += adjacency.start[n];
    adjacency.edges.resize(edges.size());
    // A copy that moves forward as edges are filed, so the starts stay intact.
    QVector<int> fill = adjacency.start;
    for (int e = 0; e < edges.size(); ++e)
        adjacency.edges[fill[reversed[e] ? edges[e].to : edges[e].from]++] = e;
    return adjacency;
}

int Head(const Edge& edge, bool reversed) {
    return reversed ? edge.from : edge.to;
}

// Depth-first search from the roots in order; an edge back into the path
// is turned round. Only edges marked active take part.
void BreakCycles(int nodes, const QVector<Edge>& edges, const QVector<bool>& active, QVector<bool>& reversed,
                 const QVector<int>& roots) {
    // Holds the directions on entry. An edge turned during the search stays under its old tail,
    // which has already stepped past it, so it is not followed twice.
    const Adjacency out = Outgoing(nodes, edges, reversed);
    QVector<char> state(nodes, 0); // 0 new, 1 on the path, 2 done
    struct Frame {
        int node;
        int next;
    };
    QVector<Frame> stack;
    auto visit = [&](int root) {
        if (state[root] != 0)
            return;
        state[root] = 1;
        stack.push_back({root, out.start[root]});
        while (!stack.isEmpty()) {
            Frame& frame = stack.back();
            if (frame.next == out.start[frame.node + 1]) {
                state[frame.node] = 2;
                stack.pop_back();
                continue;
            }
            // Advance before the push below, which may move the stack's storage and leave `frame`
            // dangling.
            const int e = out.edges[frame.next++];
            if (!active[e])
                continue;
            const int head = Head(edges[e], reversed[e]);
            // With A, B, C on the path, an edge from C to A closes a loop and becomes A to C. An
            // edge to a finished node needs no turn.
            if (state[head] == 1)
                reversed[e] = !reversed[e];
            else if (state[head] == 0) {
                state[head] = 1;
                stack.push_back({head, out.start[head]});
            }
        }
    };
    for (int root : roots)
        visit(root);
    // Nodes that no root reaches, such as those of a closed ring, are started in index order.
    for (int n = 0; n < nodes; ++n)
        visit(n);
}

// Longest path from the sources over the active edges (a DAG), starting
// from the given lowest layers.
QVector<int> LongestPath(int nodes, const QVector<Edge>& edges, const QVector<bool>& active,
                         const QVector<bool>& reversed, QVector<int> layer) {
    // A node is queued once its last active input is handled, so its layer is final before it is
    // passed on. Drivers on 0 and 3 put their reader on 4. On a loop the count never reaches zero,
    // so cycles must be cut first.
    QVector<int> indegree(nodes, 0);
    for (int e = 0; e < edges.size(); ++e)
        if (active[e])
            ++indegree[Head(edges[e], reversed[e])];
    const Adjacency out = Outgoing(nodes, edges, reversed);
    QVector<int> queue;
    for (int n = 0; n < nodes; ++n)
        if (indegree[n] == 0)
            queue << n;
    // Walked by index because the queue grows inside the loop.
    for (int i = 0; i < queue.size(); ++i) {
        const int node = queue[i];
        for (int k = out.start[node]; k < out.start[node + 1]; ++k) {
            const int e = out.edges[k];
            if (!active[e])
                continue;
            const int head = Head(edges[e], reversed[e]);
            layer[head] = std::max(layer[head], layer[node] + 1);
            if (--indegree[head] == 0)
                queue << head;
        }
    }
    return layer;
}

class Layerer {
public:
    Layerer(LayoutGraph& graph, const LayeringSettings& settings) : g_(graph), settings_(settings) {}

    int Run() {
        const int count = static_cast<int>(g_.nodes.size());
        CollectEdges();
        const QVector<int> roots = Roots();
        // Loops are first cut without the preferred edges; those that then
        // point backwards over a short span are turned round, the others
        // take part in a second, final cut.
        QVector<bool> reversed(edges_.size(), false);
        QVector<bool> active(edges_.size());
        for (int e = 0; e < edges_.size(); ++e)
            active[e] = edges_[e].limit < 0;
        BreakCycles(count, edges_, active, reversed, roots);
        // Layer 0 is kept for entering border nodes; other nodes start at 1 even when nothing
        // drives them.
        QVector<int> lowest(count, 1);
        for (int n = 0; n < count; ++n)
            if (IsFirstLayerNode(g_, n))
                lowest[n] = 0;
        const QVector<int> trial = LongestPath(count, edges_, active, reversed, lowest);
        // Built from the signal directions, ignoring cuts, so that both ends of an edge share a
        // component when it lies on a loop.
        QVector<QVector<int>> successors(count);
        for (const Edge& edge : edges_)
            successors[edge.from] << edge.to;
        const QVector<int> component = StrongComponents(successors);
        for (int e = 0; e < edges_.size(); ++e) {
            if (edges_[e].limit < 0)
                continue;
            // Only an edge closing a loop is a feedback edge.
            const int span = trial[edges_[e].from] - trial[edges_[e].to];
            // The trial ignored these edges, so a reader can sit left of its driver without any
            // loop; the component test keeps such edges forward. With the driver on 5 and the
            // reader on 3 the span is 2: a limit of 2 turns the edge, a limit of 1 leaves it to
            // the second cut.
            reversed[e] =
                component[edges_[e].from] == component[edges_[e].to] && span >= 0 && span <= edges_[e].limit;
            active[e] = true;
        }
        // Starts from the directions chosen so far and cuts the loops that remain among all edges.
        BreakCycles(count, edges_, active, reversed, roots);
        QVector<int> layer = LongestPath(count, edges_, active, reversed, lowest);
        // Borders go first because the pulls read the layers of leaving ports. Supplies go last
        // because they follow the final layer of the pins they feed.
        PlaceBorders(layer);
        PullSourcesRight(layer, reversed);
        PullTapsRight(layer);
        PlaceIoBuffers(layer);
        PlaceSupplies(layer);
        return Compact(layer);
    }

private:
    // Supply nodes have no edges; PlaceSupplies sets their layer from their readers.
    bool Skipped(int node) const { return g_.nodes[node].kind == NodeKind::Supply; }

    // Readers of kind HierPort or OffPage do not count, so they give a net no output limit.
    bool FeedsOutputPort(int net) const {
        for (int sink : g_.nets[net].sinks) {
            const LayoutNode& node = g_.nodes[g_.ports[sink].node];
            if ((node.kind == NodeKind::Port || node.kind == NodeKind::PortBus) && IsBorderNode(node))
                return true;
        }
        return false;
    }

    void CollectEdges() {
        for (int n = 0; n < g_.nets.size(); ++n) {
            const LayoutNet& net = g_.nets[n];
            if (net.large || net.supply || net.source < 0)
                continue;
            const int from = g_.ports[net.source].node;
            int limit = -1;
            // The sequential limit wins when both apply. A level of 0 switches its rule off, and a
            // sequential driver can then still get the output limit.
            if (g_.nodes[from].sequential && settings_.latchFeedbackLevel > 0)
                limit = settings_.latchFeedbackLevel;
            else if (settings_.outputFeedbackLevel > 0 && FeedsOutputPort(n))
                limit = settings_.outputFeedbackLevel;
            for (int sink : net.sinks) {
                const int to = g_.ports[sink].node;
                // A self-loop stays a loop when turned, so it must not enter the list.
                if (to != from && !Skipped(to))
                    edges_ << Edge{from, to, limit};
            }
        }
    }

    QVector<int> Roots() const {
        QVector<int> roots;
        for (int n = 0; n < g_.nodes.size(); ++n)
            if (IsFirstLayerNode(g_, n))
                roots << n;
        // Limited edges do not count as inputs, so a node fed only through them also starts a
        // search. Entering nodes come before these roots, and the order decides which edge of a
        // loop is turned.
        QVector<bool> hasInput(g_.nodes.size(), false);
        for (const Edge& edge : edges_)
            if (edge.limit < 0)
                hasInput[edge.to] = true;
        for (int n = 0; n < g_.nodes.size(); ++n)
            if (!hasInput[n] && !IsFirstLayerNode(g_, n))
                roots << n;
        return roots;
    }

    // Entering ports on layer 0, leaving ports after the last inner layer.
    void PlaceBorders(QVector<int>& layer) {
        int last = 0;
        for (int n = 0; n < g_.nodes.size(); ++n) {
            if (Skipped(n))
                continue;
            if (IsFirstLayerNode(g_, n))
                layer[n] = 0;
            else if (!IsBorderNode(g_.nodes[n]))
                last = std::max(last, layer[n]);
        }
        // Needs the complete `last`, hence a second pass. With inner nodes up to layer 4 the
        // leaving borders share layer 5; with no inner nodes they get 1.
        for (int n = 0; n < g_.nodes.size(); ++n)
            if (!Skipped(n) && IsBorderNode(g_.nodes[n]) && !IsFirstLayerNode(g_, n))
                layer[n] = last + 1;
    }

    // A node with no inputs sits just before its first reader.
    void PullSourcesRight(QVector<int>& layer, const QVector<bool>& reversed) {
        // Uses the directions after the cuts, so a node whose only input was turned counts as a
        // source.
        QVector<int> indegree(g_.nodes.size(), 0);
        QVector<int> firstReader(g_.nodes.size(), std::numeric_limits<int>::max());
        for (int e = 0; e < edges_.size(); ++e) {
            const int from = reversed[e] ? edges_[e].to : edges_[e].from;
            const int to = reversed[e] ? edges_[e].from : edges_[e].to;
            ++indegree[to];
            firstReader[from] = std::min(firstReader[from], layer[to]);
        }
        for (int n = 0; n < g_.nodes.size(); ++n) {
            if (Skipped(n) || IsBorderNode(g_.nodes[n]) || indegree[n] > 0 ||
                firstReader[n] == std::numeric_limits<int>::max())
                continue;
            // A source on 1 whose first reader is on 6 moves to 5; the maximum keeps it from
            // moving left. The reader layers gathered above stay valid, since a reader has an
            // input and is not moved here.
            layer[n] = std::max(layer[n], firstReader[n] - 1);
        }
    }

    // A member leaves its bus just before the pin reading it.
    void PullTapsRight(QVector<int>& layer) {
        for (int n = 0; n < g_.nodes.size(); ++n) {
            const LayoutNode& node = g_.nodes[n];
            if (!node.tap || node.ports.size() < 2)
                continue;
            // The readers on the net of the second port decide the place; without readers the tap
            // keeps its layer.
            const int net = g_.portNet[node.ports[1]];
            if (net < 0)
                continue;
            int reader = std::numeric_limits<int>::max();
            for (int sink : g_.nets[net].sinks)
                reader = std::min(reader, layer[g_.ports[sink].node]);
            if (reader != std::numeric_limits<int>::max())
                layer[n] = std::max(layer[n], reader - 1);
        }
    }

    // I/O buffers next to the ports they serve.
    void PlaceIoBuffers(QVector<int>& layer) {
        if (!settings_.placeIoBuffers)
            return;
        int last = 0;
        for (int n = 0; n < g_.nodes.size(); ++n)
            if (!Skipped(n) && !IsBorderNode(g_.nodes[n]))
                last = std::max(last, layer[n]);
        for (int n = 0; n < g_.nodes.size(); ++n) {
            if (!g_.nodes[n].ioBuffer)
                continue;
            // Only a buffer that drives a border node moves, to the last inner layer. One that
            // merely reads an entering port keeps its layer.
            bool towardsOutput = false, reader = false;
            for (int port : g_.nodes[n].ports) {
                const int net = g_.portNet[port];
                if (net < 0 || g_.nets[net].source != port)
                    continue;
                for (int sink : g_.nets[net].sinks) {
                    reader = true;
                    towardsOutput = towardsOutput || IsBorderNode(g_.nodes[g_.ports[sink].node]);
                }
            }
            if (reader && towardsOutput)
                layer[n] = last;
        }
    }

    // Supply symbols next to the pin they feed.
    void PlaceSupplies(QVector<int>& layer) {
        for (const LayoutNet& net : g_.nets) {
            if (!net.supply || net.sinks.isEmpty())
                continue;
            const int supply = g_.ports[net.source].node;
            int target = std::numeric_limits<int>::max();
            for (int sink : net.sinks)
                target = std::min(target, layer[g_.ports[sink].node]);
            // A lone pin on the right edge is fed from the right: a reader on 4 puts the supply on
            // 5. Otherwise it goes to 3, left of the nearest reader, and a reader on 0 keeps it on
            // 0.
            const bool rightSide = g_.ports[net.sinks.front()].side == PinSide::Right;
            layer[supply] = rightSide && net.sinks.size() == 1 ? target + 1 : std::max(0, target - 1);
        }
    }

    // The moves can leave layers empty. Used layers 0, 2 and 5 become 0, 1 and 2, and the count 3
    // is returned. Layers serve as indexes here, so none may be negative.
    int Compact(const QVector<int>& layer) {
        int maxLayer = 0;
        for (int n = 0; n < g_.nodes.size(); ++n)
            maxLayer = std::max(maxLayer, layer[n]);
        QVector<int> used(maxLayer + 1, 0);
        for (int n = 0; n < g_.nodes.size(); ++n)
            used[layer[n]] = 1;
        QVector<int> newIndex(maxLayer + 1, 0);
        int next = 0;
        for (int l = 0; l <= maxLayer; ++l)
            newIndex[l] = used[l] ? next++ : next;
        for (int n = 0; n < g_.nodes.size(); ++n)
            g_.nodes[n].layer = newIndex[layer[n]];
        return next;
    }

    LayoutGraph& g_;
    // Held by reference, like the graph, so both must outlive the Layerer.
    const LayeringSettings& settings_;
    QVector<Edge> edges_;
};

} // namespace

bool IsBorderNode(const LayoutNode& node) {
    return node.kind == NodeKind::Port || node.kind == NodeKind::PortBus || node.kind == NodeKind::HierPort ||
           node.kind == NodeKind::OffPage;
}

// The first port's direction stands for the whole node; a border node without ports counts as
// leaving.
bool IsFirstLayerNode(const LayoutGraph& graph, int node) {
    const LayoutNode& n = graph.nodes[node];
    return IsBorderNode(n) && !n.ports.isEmpty() && graph.ports[n.ports.front()].drives;
}

// Overwrites the layer of each node and returns the number of layers, which is 0 for an empty
// graph.
int AssignLayers(LayoutGraph& graph, const LayeringSettings& settings) {
    if (graph.nodes.isEmpty())
        return 0;
    return Layerer(graph, settings).Run();
}

} // namespace schematic
