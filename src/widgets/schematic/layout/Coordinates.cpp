/*
 * Works out a height for every item of a layered graph so that slots joined by an edge sit level
 * where possible. AssignCoordinates runs Alignment four times on the same graph, lines the four
 * results up with the most compact one and writes the mean of their two middle values into each
 * item's top. Within a run, items are chained into blocks, blocks are stacked into classes, and
 * classes are shifted apart, each step reading the arrays the one before filled. RemoveOverlaps
 * then enforces the gaps, and it has to come before Straighten, which only moves items inside the
 * room those gaps leave.
 */
#include "widgets/schematic/layout/Coordinates.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <limits>

namespace schematic {

namespace {

// Marks a block that has no place yet. Zero cannot serve, because PlaceBlock gives each block that
// height as its starting value.
constexpr long long kUnset = std::numeric_limits<long long>::min();

// One edge seen from an item towards the layer processed before its own. Both heights are measured
// from the item tops in the run's own frame, so they are already mirrored when items are taken
// from the bottom.
struct Neighbour {
    int item;
    int neighbourOffset; // slot height on the neighbour
    int ownOffset;       // slot height on this item
};

// One of the four alignments. Layers are taken in processing order and
// items from the top; the mirrored variants are made by transforming the
// input (reversed layers, reversed items with mirrored heights).
class Alignment {
public:
    // Copies the layers into processing order and gathers each item's neighbours in the layer
    // processed before. With rightToLeft that is the layer to the right, so the edges come from
    // rightEdges and the two ends of each edge swap roles.
    Alignment(const LayeredGraph& lg, const CoordinateSettings& settings, bool rightToLeft, bool bottomFirst)
        : lg_(lg), settings_(settings), bottomFirst_(bottomFirst) {
        const int count = static_cast<int>(lg.items.size());
        layers_.reserve(lg.layerCount);
        for (int l = 0; l < lg.layerCount; ++l) {
            QVector<int> order = lg.layers[rightToLeft ? lg.layerCount - 1 - l : l];
            if (bottomFirst)
                std::reverse(order.begin(), order.end());
            layers_ << order;
        }
        // Positions must be complete before the neighbour lists are sorted below, since the sort
        // compares the positions of items in other layers.
        pos_.fill(0, count);
        layerOf_.fill(0, count);
        for (int l = 0; l < layers_.size(); ++l) {
            for (int i = 0; i < layers_[l].size(); ++i) {
                pos_[layers_[l][i]] = i;
                layerOf_[layers_[l][i]] = l;
            }
        }
        upper_.resize(count);
        for (int item = 0; item < count; ++item) {
            const QVector<int>& edges = rightToLeft ? lg.rightEdges[item] : lg.leftEdges[item];
            for (int e : edges) {
                const ChannelEdge& edge = lg.edges[e];
                const Slot& own = lg.slotList[rightToLeft ? edge.from : edge.to];
                const Slot& other = lg.slotList[rightToLeft ? edge.to : edge.from];
                upper_[item] << Neighbour{other.item, Offset(other), Offset(own)};
            }
            // Sorted by position and then by slot height, so that the middle entries are the
            // medians Align looks for, even when several edges lead to the same neighbour.
            std::sort(upper_[item].begin(), upper_[item].end(), [&](const Neighbour& a, const Neighbour& b) {
                return pos_[a.item] != pos_[b.item] ? pos_[a.item] < pos_[b.item]
                                                    : a.neighbourOffset < b.neighbourOffset;
            });
        }
    }

    // Item tops in the original frame.
    QVector<long long> Run() {
        const int count = static_cast<int>(lg_.items.size());
        // The order of the steps matters: Align reads the marked edges, PlaceBlock needs finished
        // blocks, and ClassShifts needs the place and sink of each block.
        MarkConflicts();
        Align();
        x_.fill(kUnset, count);
        sink_.resize(count);
        for (int v = 0; v < count; ++v)
            sink_[v] = v;
        // Only roots are placed here; PlaceBlock itself goes on to place the blocks lying above
        // first. A root it has already reached that way is walked again, which can only repeat or
        // raise its value through the maximum.
        for (const QVector<int>& layer : layers_)
            for (int v : layer)
                if (root_[v] == v)
                    PlaceBlock(v);
        const QVector<long long> classShift = ClassShifts();
        QVector<long long> top(count);
        for (int v = 0; v < count; ++v) {
            // An item's height is the sum of its block's place, the shift of the block's class and
            // its own height within the block.
            const long long y = x_[root_[v]] + classShift[sink_[root_[v]]] + inner_[v];
            // Mirrored runs measure upwards, so the item's far edge becomes its top. An item of
            // height 20 at 30 covers 30 to 50 there, and its top in the original frame is -50.
            top[v] = bottomFirst_ ? -(y + lg_.items[v].height) : y;
        }
        return top;
    }

private:
    // Mirrors a slot's height within its item for bottom-first runs: with height 40, a slot at 10
    // counts as being at 30.
    int Offset(const Slot& slot) const {
        return bottomFirst_ ? lg_.items[slot.item].height - slot.offset : slot.offset;
    }
    int Height(int item) const { return lg_.items[item].height; }
    bool IsWire(int item) const { return lg_.items[item].node < 0; }
    int Gap(int a, int b) const { return IsWire(a) || IsWire(b) ? settings_.grid : settings_.nodeGap; }

    // An edge between two passing wires is an inner segment; other edges
    // crossing one are not aligned (type 1 conflicts).
    void MarkConflicts() {
        // Looks at the edges between layers l and l + 1. It starts at l = 1, so edges leaving the
        // first processed layer are never marked.
        for (int l = 1; l + 1 < layers_.size(); ++l) {
            const QVector<int>& lower = layers_[l + 1];
            // Here k0 is the upper position of the last inner segment passed, and scan is the
            // first lower item whose edges are still unchecked.
            int k0 = 0, scan = 0;
            for (int l1 = 0; l1 < lower.size(); ++l1) {
                const int innerUpper = InnerUpper(lower[l1]);
                // Items are checked in batches, each closed by an inner segment or by the end of
                // the layer. The last item closes a batch even without an inner segment, or the
                // items after the final one would be missed.
                if (l1 != lower.size() - 1 && innerUpper < 0)
                    continue;
                // An edge from this batch crosses an inner segment if it ends outside k0 to k1.
                // With inner segments at upper positions 2 and 5, edges of the items between them
                // that lead to 1 or 6 are marked.
                const int k1 = innerUpper >= 0 ? pos_[innerUpper] : static_cast<int>(layers_[l].size()) - 1;
                for (; scan <= l1; ++scan) {
                    for (const Neighbour& n : upper_[lower[scan]]) {
                        const int k = pos_[n.item];
                        if ((k < k0 || k > k1) && !(IsWire(n.item) && IsWire(lower[scan])))
                            marked_.insert(Key(n.item, lower[scan]));
                    }
                }
                k0 = k1;
            }
        }
    }

    // Finds the wire in the layer before that this passing wire continues, or -1 if the item is a
    // node or is reached from a node.
    int InnerUpper(int item) const {
        if (!IsWire(item))
            return -1;
        for (const Neighbour& n : upper_[item])
            if (IsWire(n.item))
                return n.item;
        return -1;
    }

    // Packs both item indices into one number, the upper one in the high 32 bits. Indices are
    // never negative, so the lower one cannot spill into the upper half.
    static qint64 Key(int upper, int lower) { return (static_cast<qint64>(upper) << 32) | lower; }

    // Chains each item to a median neighbour in the layer before. A block is a ring through
    // align_: each member points to the next and the last points back to the root, while an
    // unaligned item is its own root and points to itself.
    void Align() {
        const int count = static_cast<int>(lg_.items.size());
        root_.resize(count);
        align_.resize(count);
        inner_.fill(0, count);
        for (int v = 0; v < count; ++v)
            root_[v] = align_[v] = v;
        for (int l = 1; l < layers_.size(); ++l) {
            // Position of the last neighbour used in the layer before. Requiring each further one
            // to lie beyond it keeps blocks from crossing and gives each neighbour at most one
            // follower.
            int r = -1;
            for (int v : layers_[l]) {
                const QVector<Neighbour>& up = upper_[v];
                const int d = static_cast<int>(up.size());
                if (d == 0)
                    continue;
                // An even number of neighbours has two medians, tried in turn: 4 neighbours give
                // entries 1 and 2. An odd number names the same entry twice, 3 giving entry 1 both
                // times.
                for (int m : {(d - 1) / 2, d / 2}) {
                    if (align_[v] != v)
                        break;
                    const Neighbour& n = up[m];
                    if (marked_.contains(Key(n.item, v)) || r >= pos_[n.item])
                        continue;
                    align_[n.item] = v;
                    root_[v] = root_[n.item];
                    align_[v] = root_[v];
                    // Puts the two slots at the same height. If the neighbour lies 5 below the
                    // root's top, its slot is at 30 and this item's slot at 10, the item's top
                    // lies 5 + 30 - 10 = 25 below the root's top.
                    inner_[v] = inner_[n.item] + n.neighbourOffset - n.ownOffset;
                    r = pos_[n.item];
                }
            }
        }
    }

    int Predecessor(int item) const {
        const int p = pos_[item];
        return p > 0 ? layers_[layerOf_[item]][p - 1] : -1;
    }

    // Places a block as high as the blocks above its items allow (within
    // its class), without recursion.
    void PlaceBlock(int start) {
        // One block being placed: v is its root and w the member whose upper neighbour is looked
        // at next. The explicit stack stands in for recursion, which could go deep on large
        // layers.
        struct Frame {
            int v;
            int w;
        };
        QVector<Frame> stack;
        auto open = [&](int v) {
            // Setting the height at once also marks the block as started, so it is not opened a
            // second time.
            x_[v] = 0;
            stack.push_back({v, v});
        };
        open(start);
        while (!stack.isEmpty()) {
            Frame& frame = stack.back();
            const int p = Predecessor(frame.w);
            if (p >= 0) {
                const int u = root_[p];
                // The block above has to be finished first. The same member is looked at again
                // once that block is popped; the frame reference must not be used after open,
                // because pushing can move the stack's storage.
                if (x_[u] == kUnset) {
                    open(u);
                    continue;
                }
                const int v = frame.v;
                // A block that still has no class joins the class of the first block found above
                // it. Blocks of another class set no bound here; ClassShifts deals with them.
                if (sink_[v] == v)
                    sink_[v] = sink_[u];
                // Takes the lowest place any member demands. With the block above at 0, its item
                // 40 high, a gap of 10 and this member 15 below its root, the root must be at 35
                // or lower, which puts the member at 50.
                if (sink_[v] == sink_[u])
                    x_[v] =
                        std::max(x_[v], x_[u] + inner_[p] + Height(p) + Gap(p, frame.w) - inner_[frame.w]);
            }
            // Follows the ring to the next member; arriving back at the root means that all
            // members have been checked.
            frame.w = align_[frame.w];
            if (frame.w == frame.v)
                stack.pop_back();
        }
    }

    // Classes (blocks sharing a sink) placed one below the other as far as
    // neighbouring items of different classes require.
    QVector<long long> ClassShifts() {
        const int count = static_cast<int>(lg_.items.size());
        // The class below must be shifted at least this much further than the class above. An item
        // at 40 with height 20 and gap 10 above one at 0 gives a distance of 70.
        struct Constraint {
            int above, below;
            long long distance;
        };
        QVector<Constraint> constraints;
        for (const QVector<int>& layer : layers_) {
            for (int i = 1; i < layer.size(); ++i) {
                const int p = layer[i - 1], w = layer[i];
                const int cp = sink_[root_[p]], cw = sink_[root_[w]];
                if (cp == cw)
                    continue;
                const long long yp = x_[root_[p]] + inner_[p];
                const long long yw = x_[root_[w]] + inner_[w];
                constraints << Constraint{cp, cw, yp + Height(p) + Gap(p, w) - yw};
            }
        }
        QVector<long long> shift(count, 0);
        QVector<int> indegree(count, 0);
        QVector<QVector<int>> out(count);
        for (int c = 0; c < constraints.size(); ++c) {
            out[constraints[c].above] << c;
            ++indegree[constraints[c].below];
        }
        // Takes the classes in topological order, so that a class's own shift is final before it
        // is passed on. The largest demand wins, and since shifts start at 0 no class is moved up.
        QVector<int> queue;
        for (int v = 0; v < count; ++v)
            if (sink_[v] == v && indegree[v] == 0)
                queue << v;
        for (int i = 0; i < queue.size(); ++i) {
            for (int c : out[queue[i]]) {
                const Constraint& k = constraints[c];
                shift[k.below] = std::max(shift[k.below], shift[k.above] + k.distance);
                if (--indegree[k.below] == 0)
                    queue << k.below;
            }
        }
        return shift;
    }

    const LayeredGraph& lg_;
    const CoordinateSettings& settings_;
    const bool bottomFirst_;
    QVector<QVector<int>> layers_;
    // Position within the layer and layer number of each item, both in processing order and not in
    // the graph's own.
    QVector<int> pos_, layerOf_;
    QVector<QVector<Neighbour>> upper_;
    QSet<qint64> marked_;
    QVector<int> root_, align_;
    // Height of each item's top below its root's top, and the place of each block, which is valid
    // only at the root's index.
    QVector<long long> inner_, x_;
    QVector<int> sink_;
};

// Pushes items down where a layer's items come closer than their gaps.
void RemoveOverlaps(LayeredGraph& lg, const CoordinateSettings& settings) {
    // Going down the layer lets one push carry on to the items below. With an item at 0, 40 high
    // and a gap of 10, the next one moves from 35 to 50; items already far enough away stay put.
    for (const QVector<int>& layer : lg.layers) {
        for (int i = 1; i < layer.size(); ++i) {
            const Item& above = lg.items[layer[i - 1]];
            Item& below = lg.items[layer[i]];
            const int gap = above.node < 0 || below.node < 0 ? settings.grid : settings.nodeGap;
            below.top = std::max(below.top, above.top + above.height + gap);
        }
    }
}

// Bounds the work per item: at most 12 candidate heights, each checked against 12 edges.
constexpr int kMaxStraightenEdges = 12;

// Moves items where that makes more of their edges straight, within the
// room their neighbours in the layer leave.
void Straighten(LayeredGraph& lg, const CoordinateSettings& settings) {
    auto slotY = [&](int slot) { return lg.items[lg.slotList[slot].item].top + lg.slotList[slot].offset; };
    // Counts the item's edges that would be level with its top at the given height, leaving the
    // other ends where they are now.
    auto straightAt = [&](int item, int top) {
        int straight = 0;
        for (const QVector<int>* edges : {&lg.leftEdges[item], &lg.rightEdges[item]})
            for (int e : *edges) {
                const ChannelEdge& edge = lg.edges[e];
                const int own = lg.slotList[edge.from].item == item ? edge.from : edge.to;
                const int other = own == edge.from ? edge.to : edge.from;
                straight += top + lg.slotList[own].offset == slotY(other);
            }
        return straight;
    };
    // Passes alternate between left to right and right to left, so that a move can spread both
    // ways. Tops change in place, and later items already see the moved ones.
    for (int pass = 0; pass < 4; ++pass) {
        for (int l = 0; l < lg.layerCount; ++l) {
            const int layer = pass % 2 ? lg.layerCount - 1 - l : l;
            const QVector<int>& order = lg.layers[layer];
            for (int i = 0; i < order.size(); ++i) {
                Item& item = lg.items[order[i]];
                // Items with many wires rarely move; weighing each costs their square.
                if (lg.leftEdges[order[i]].size() + lg.rightEdges[order[i]].size() > kMaxStraightenEdges)
                    continue;
                const int gapAbove = i > 0 && (item.node < 0 || lg.items[order[i - 1]].node < 0)
                                         ? settings.grid
                                         : settings.nodeGap;
                const int gapBelow =
                    i + 1 < order.size() && (item.node < 0 || lg.items[order[i + 1]].node < 0)
                        ? settings.grid
                        : settings.nodeGap;
                // The neighbours' current tops bound the move, so the gaps and the order in the
                // layer survive. The first and last item are open on their outer side.
                const long long lowest =
                    i > 0 ? lg.items[order[i - 1]].top + lg.items[order[i - 1]].height + gapAbove
                          : std::numeric_limits<int>::min();
                const long long highest = i + 1 < order.size()
                                              ? lg.items[order[i + 1]].top - gapBelow - item.height
                                              : std::numeric_limits<int>::max();
                int best = item.top;
                int bestStraight = straightAt(order[i], item.top);
                for (const QVector<int>* edges : {&lg.leftEdges[order[i]], &lg.rightEdges[order[i]]}) {
                    for (int e : *edges) {
                        const ChannelEdge& edge = lg.edges[e];
                        const int own = lg.slotList[edge.from].item == order[i] ? edge.from : edge.to;
                        const int other = own == edge.from ? edge.to : edge.from;
                        // The top at which this edge would be level: if the other slot is at 120
                        // and the own slot 30 below the item's top, that is 90.
                        const int top = slotY(other) - lg.slotList[own].offset;
                        if (top < lowest || top > highest)
                            continue;
                        const int straight = straightAt(order[i], top);
                        // More straight edges win; among equals the candidate nearest the present
                        // top wins. The present top starts as best at distance 0, so a mere tie
                        // never moves the item.
                        if (straight > bestStraight ||
                            (straight == bestStraight &&
                             std::abs(top - item.top) < std::abs(best - item.top))) {
                            best = top;
                            bestStraight = straight;
                        }
                    }
                }
                item.top = best;
            }
        }
    }
}

} // namespace

void AssignCoordinates(LayeredGraph& lg, const CoordinateSettings& settings) {
    const int count = static_cast<int>(lg.items.size());
    if (count == 0)
        return;
    std::array<QVector<long long>, 4> tops;
    std::array<long long, 4> low{}, high{};
    int smallest = 0;
    for (int variant = 0; variant < 4; ++variant) {
        // Bit 0 of the variant picks the right-to-left run and bit 1 the bottom-first one. Each
        // run works on its own copies and leaves the graph unchanged.
        tops[variant] = Alignment(lg, settings, variant & 1, variant & 2).Run();
        low[variant] = std::numeric_limits<long long>::max();
        high[variant] = std::numeric_limits<long long>::min();
        for (int v = 0; v < count; ++v) {
            low[variant] = std::min(low[variant], tops[variant][v]);
            high[variant] = std::max(high[variant], tops[variant][v] + lg.items[v].height);
        }
        if (high[variant] - low[variant] < high[smallest] - low[smallest])
            smallest = variant;
    }
    // Align the four to the most compact one: top-first ones by their tops,
    // bottom-first ones by their bottoms; then the mean of the two medians.
    for (int variant = 0; variant < 4; ++variant) {
        // If the compact variant spans 0 to 100 and a bottom-first one -150 to -20, the latter
        // moves down by 120 so that both end at 100.
        const long long delta = (variant & 2) ? high[smallest] - high[variant] : low[smallest] - low[variant];
        for (long long& top : tops[variant])
            top += delta;
    }
    for (int v = 0; v < count; ++v) {
        // Dropping the lowest and highest value keeps a single stray run from pulling the item
        // away: 0, 10, 20 and 100 give 15.
        std::array<long long, 4> values = {tops[0][v], tops[1][v], tops[2][v], tops[3][v]};
        std::sort(values.begin(), values.end());
        lg.items[v].top = static_cast<int>((values[1] + values[2]) / 2);
    }
    RemoveOverlaps(lg, settings);
    Straighten(lg, settings);
}

} // namespace schematic
