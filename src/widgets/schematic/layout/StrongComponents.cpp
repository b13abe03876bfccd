/*
 * Walks the graph depth first with its own stack of frames, so a long chain of nodes cannot
 * exhaust the call stack. Components are numbered as they close, so an edge between two components
 * leads to the lower number.
 */
#include "widgets/schematic/layout/StrongComponents.h"

#include <algorithm>

namespace schematic {

QVector<int> StrongComponents(const QVector<QVector<int>>& successors) {
    const int nodes = static_cast<int>(successors.size());
    QVector<int> index(nodes, -1), low(nodes, 0), component(nodes, -1), stack;
    QVector<bool> onStack(nodes, false);
    int next = 0, components = 0;
    struct Frame {
        int node, edge;
    };
    QVector<Frame> frames;
    for (int root = 0; root < nodes; ++root) {
        if (index[root] >= 0)
            continue;
        index[root] = low[root] = next++;
        stack << root;
        onStack[root] = true;
        frames = {{root, 0}};
        while (!frames.isEmpty()) {
            Frame& frame = frames.back();
            if (frame.edge < successors[frame.node].size()) {
                const int to = successors[frame.node][frame.edge++];
                if (index[to] < 0) {
                    index[to] = low[to] = next++;
                    stack << to;
                    onStack[to] = true;
                    // This may move the frames in memory, so the reference taken above must not be
                    // used afterwards.
                    frames.push_back({to, 0});
                } else if (onStack[to]) {
                    // A node off the stack already has its component and cannot reach back, so it
                    // must not lower this value.
                    low[frame.node] = std::min(low[frame.node], index[to]);
                }
                continue;
            }
            const int node = frame.node;
            frames.pop_back();
            if (!frames.isEmpty())
                low[frames.back().node] = std::min(low[frames.back().node], low[node]);
            // Only the first node reached in a component keeps low equal to index; its members lie
            // above it on the stack.
            if (low[node] != index[node])
                continue;
            int member;
            do {
                member = stack.takeLast();
                onStack[member] = false;
                component[member] = components;
            } while (member != node);
            ++components;
        }
    }
    return component;
}

} // namespace schematic
