#include "widgets/schematic/layout/Ordering.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace schematic {

namespace {

constexpr int kMaxRounds = 60;
constexpr int kRoundsWithoutGain = 8;
constexpr int kTransposePasses = 8;

// An item's slots: its left ones from `first`, then its right ones.
struct SlotSpan {
    int first = 0, left = 0, right = 0;
};

// Ranks of slots along a layer: the left slots of its items in order, and
// separately the right slots.
struct SlotRanks {
    std::vector<int> rank;                  // per slot
    std::vector<int> leftCount, rightCount; // per layer

    void Update(const std::vector<SlotSpan>& spans, const QVector<int>& order, int layer) {
        int left = 0, right = 0;
        for (int item : order) {
            const SlotSpan& span = spans[item];
            for (int s = 0; s < span.left; ++s)
                rank[span.first + s] = left++;
            for (int s = 0; s < span.right; ++s)
                rank[span.first + span.left + s] = right++;
        }
        leftCount[layer] = left;
        rightCount[layer] = right;
    }
};

// Lists per index in one flat buffer (compressed rows): the sweeps read them
// for every item of every round, so they lie next to each other in memory.
class FlatLists {
public:
    template <typename Lists> void Fill(const Lists& lists) {
        start_.assign(1, 0);
        values_.clear();
        for (const auto& list : lists) {
            values_.insert(values_.end(), list.begin(), list.end());
            start_.push_back(static_cast<int>(values_.size()));
        }
    }
    // Values keyed by index (each below `count`), each list in the order given.
    void Group(int count, const std::vector<std::pair<int, int>>& keyed) {
        start_.assign(count + 2, 0);
        for (const auto& [index, value] : keyed)
            ++start_[index + 2];
        for (int i = 2; i < count + 2; ++i)
            start_[i] += start_[i - 1];
        values_.resize(keyed.size());
        for (const auto& [index, value] : keyed)
            values_[start_[index + 1]++] = value;
        start_.pop_back();
    }
    const int* begin(int index) const { return values_.data() + start_[index]; }
    const int* end(int index) const { return values_.data() + start_[index + 1]; }
    int size(int index) const { return start_[index + 1] - start_[index]; }

private:
    std::vector<int> start_, values_;
};

// Sorts the far ends of one item or slot: mostly one to three, where a call
// of std::sort costs more than the work.
void SortFewRanks(int* first, int* last) {
    if (last - first > 16) {
        std::sort(first, last);
        return;
    }
    for (int* i = first + 1; i < last; ++i) {
        const int value = *i;
        int* j = i;
        for (; j > first && *(j - 1) > value; --j)
            *j = *(j - 1);
        *j = value;
    }
}

// Binary indexed tree for counting inversions.
class Fenwick {
public:
    void Reset(int size) { tree_.assign(size + 1, 0); }
    void Add(int index) {
        for (++index; index < static_cast<int>(tree_.size()); index += index & -index)
            ++tree_[index];
    }
    long long Prefix(int index) const { // sum of [0, index]
        long long sum = 0;
        for (++index; index > 0; index -= index & -index)
            sum += tree_[index];
        return sum;
    }

private:
    std::vector<int> tree_;
};

class Orderer {
public:
    Orderer(LayeredGraph& lg, const LayoutGraph& graph) : lg_(lg), g_(graph) {
        ranks_.rank.assign(lg.slotList.size(), 0);
        ranks_.leftCount.assign(lg.layerCount, 0);
        ranks_.rightCount.assign(lg.layerCount, 0);
        TakeItems();
        TakeEdges();
        FindPartners();
        for (int layer = 0; layer < lg.layerCount; ++layer)
            ranks_.Update(spans_, lg.layers[layer], layer);
    }

    // Barycentre sweeps while they gain, exchanges of neighbours once they
    // stop gaining; the best order found, with the inputs of gates given
    // their places in it, gets a last round of exchanges.
    long long Run(Deadline deadline) {
        SortFixed(0);
        ranks_.Update(spans_, lg_.layers[0], 0);
        long long best = Count();
        QVector<QVector<int>> bestOrder = lg_.layers;
        int quiet = 0;
        for (int round = 0; round < kMaxRounds && best > 0 && quiet < kRoundsWithoutGain; ++round) {
            for (int layer = 1; layer < lg_.layerCount; ++layer)
                Sweep(layer, false);
            for (int layer = lg_.layerCount - 2; layer >= 0; --layer)
                Sweep(layer, true);
            if (quiet > 0)
                Transpose(deadline);
            const long long crossings = Count();
            if (crossings < best) {
                best = crossings;
                bestOrder = lg_.layers;
                quiet = 0;
            } else {
                ++quiet;
            }
            if (std::chrono::steady_clock::now() > deadline)
                break;
        }
        lg_.layers = bestOrder;
        for (int layer = 0; layer < lg_.layerCount; ++layer) {
            ranks_.Update(spans_, lg_.layers[layer], layer);
            PermuteLayer(layer);
        }
        Transpose(deadline);
        return Count();
    }

    long long Count() {
        long long total = 0;
        for (int channel = 0; channel + 1 < lg_.layerCount; ++channel)
            total += CountChannel(channel);
        return total;
    }

    // The channel's edges taken by the rank of the slot they leave (the
    // order of the layer's right slots, so no sort of the whole channel),
    // each crossing the edges taken before it that reach further down.
    long long CountChannel(int channel) {
        fenwick_.Reset(ranks_.leftCount[channel + 1]);
        long long inserted = 0, crossings = 0;
        for (int item : std::as_const(lg_.layers)[channel]) {
            const SlotSpan& span = spans_[item];
            for (int s = span.first + span.left; s < span.first + span.left + span.right; ++s) {
                toRanks_.clear();
                for (const int* e = slotEdges_.begin(s); e != slotEdges_.end(s); ++e)
                    toRanks_.push_back(ranks_.rank[to_[*e]]);
                SortFewRanks(toRanks_.data(), toRanks_.data() + toRanks_.size());
                for (int to : toRanks_) {
                    crossings += inserted - fenwick_.Prefix(to);
                    fenwick_.Add(to);
                    ++inserted;
                }
            }
        }
        return crossings;
    }

private:
    // Flat copies of what the sweeps read of every item.
    void TakeItems() {
        const int count = static_cast<int>(lg_.items.size());
        spans_.resize(count);
        movable_.resize(count);
        permutable_.assign(lg_.layerCount, {});
        fixedCount_.assign(lg_.layerCount, 0);
        for (int item = 0; item < count; ++item) {
            const Item& it = lg_.items[item];
            spans_[item] = {it.firstSlot, it.leftSlots, it.rightSlots};
            const bool fixed = it.node >= 0 && g_.nodes[it.node].fixedOrder;
            movable_[item] = !fixed;
            fixedCount_[it.layer] += fixed ? 1 : 0;
            if (it.permutable && it.leftSlots >= 2)
                permutable_[it.layer].push_back(item);
        }
        leftEdges_.Fill(std::as_const(lg_.leftEdges));
        rightEdges_.Fill(std::as_const(lg_.rightEdges));
    }

    // The ends of every edge, and the edges leaving each slot into a channel
    // between two layers.
    void TakeEdges() {
        const int count = static_cast<int>(lg_.edges.size());
        from_.resize(count);
        to_.resize(count);
        std::vector<std::pair<int, int>> leaving;
        for (int e = 0; e < count; ++e) {
            const ChannelEdge& edge = std::as_const(lg_.edges)[e];
            from_[e] = edge.from;
            to_[e] = edge.to;
            const int channel = lg_.Channel(lg_.slotList[edge.from]);
            if (channel >= 0 && channel + 1 < lg_.layerCount)
                leaving.emplace_back(edge.from, e);
        }
        slotEdges_.Group(static_cast<int>(lg_.slotList.size()), leaving);
    }

    // An item with no neighbour on one side but another item of the same
    // net and layer on that side of the channel (a wire turning back) stays
    // next to that item.
    void FindPartners() {
        partner_.fill(-1, lg_.items.size() * 2);
        QHash<qint64, int> first;
        for (int s = 0; s < lg_.slotList.size(); ++s) {
            const Slot& slot = lg_.slotList[s];
            const qint64 key =
                (static_cast<qint64>(slot.net) * (lg_.layerCount + 2) + lg_.Channel(slot) + 1) * 2 +
                slot.right;
            auto found = first.find(key);
            if (found == first.end()) {
                first.insert(key, slot.item);
                continue;
            }
            if (*found == slot.item)
                continue;
            partner_[slot.item * 2 + (slot.right ? 1 : 0)] = *found;
            if (partner_[*found * 2 + (slot.right ? 1 : 0)] < 0)
                partner_[*found * 2 + (slot.right ? 1 : 0)] = slot.item;
        }
    }

    // Places the items of `layer` by their neighbours in the layer before
    // (forward) or after (backward).
    void Sweep(int layer, bool backward) {
        QVector<int>& order = lg_.layers[layer];
        const int count = static_cast<int>(order.size());
        if (count < 2)
            return;
        const int neighbour = backward ? layer + 1 : layer - 1;
        const int scale = backward ? ranks_.leftCount[neighbour] : ranks_.rightCount[neighbour];
        bary_.resize(lg_.items.size());
        const FlatLists& edges = backward ? rightEdges_ : leftEdges_;
        const std::vector<int>& far = backward ? to_ : from_;
        for (int i = 0; i < count; ++i) {
            const int item = order[i];
            if (edges.size(item) == 0) {
                bary_[item] = std::numeric_limits<double>::quiet_NaN();
                continue;
            }
            double sum = 0;
            for (const int* e = edges.begin(item); e != edges.end(item); ++e)
                sum += ranks_.rank[far[*e]];
            bary_[item] = sum / edges.size(item);
        }
        for (int i = 0; i < count; ++i) {
            const int item = order[i];
            if (!std::isnan(bary_[item]))
                continue;
            const int partner = partner_[item * 2 + (backward ? 1 : 0)];
            if (partner >= 0 && lg_.items[partner].layer == layer && !std::isnan(bary_[partner]))
                bary_[item] = bary_[partner] + 0.25;
            else
                bary_[item] = count > 1 ? static_cast<double>(i) * scale / (count - 1) : 0.0;
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bary_[a] < bary_[b]; });
        SortFixed(layer);
        ranks_.Update(spans_, order, layer);
        PermuteLayer(layer);
    }

    // Each item's permutation touches only its own left slots and the edges
    // reaching them, so the items of a layer may go in any order.
    void PermuteLayer(int layer) {
        for (int item : permutable_[layer])
            Permute(item);
    }

    // Gives the nets of an item's interchangeable inputs the slots in the
    // order of the slots they come from.
    void Permute(int item) {
        const int first = spans_[item].first;
        const int inputs = spans_[item].left;
        // Called for every permutable item of every sweep: the buffers are the orderer's.
        keys_.assign(inputs, {0.0, 0});
        counts_.assign(inputs, 0);
        for (const int* e = leftEdges_.begin(item); e != leftEdges_.end(item); ++e) {
            const int s = to_[*e] - first;
            keys_[s].first += ranks_.rank[from_[*e]];
            ++counts_[s];
        }
        for (int s = 0; s < inputs; ++s) {
            if (counts_[s] == 0)
                return;
            keys_[s] = {keys_[s].first / counts_[s], s};
        }
        std::stable_sort(keys_.begin(), keys_.end());
        bool identity = true;
        for (int i = 0; i < inputs; ++i)
            identity = identity && keys_[i].second == i;
        if (identity)
            return;
        // Position i takes what slot keys_[i].second held.
        newPlace_.resize(inputs);
        contents_.resize(inputs);
        for (int i = 0; i < inputs; ++i) {
            newPlace_[keys_[i].second] = i;
            contents_[i] = {lg_.slotList[first + keys_[i].second].net,
                            lg_.slotList[first + keys_[i].second].port};
        }
        for (int i = 0; i < inputs; ++i) {
            Slot& slot = lg_.slotList[first + i];
            slot.net = contents_[i].first;
            slot.port = contents_[i].second;
            if (slot.port >= 0)
                lg_.portSlot[slot.port] = first + i;
        }
        for (const int* e = leftEdges_.begin(item); e != leftEdges_.end(item); ++e) {
            to_[*e] = first + newPlace_[to_[*e] - first];
            lg_.edges[*e].to = to_[*e];
        }
    }

    // The far ends of an item's edges on one side, by rank, appended to a
    // flat buffer; returns where they start.
    int AppendFarEnds(int item, bool right, std::vector<int>& buffer) const {
        const int start = static_cast<int>(buffer.size());
        const FlatLists& edges = right ? rightEdges_ : leftEdges_;
        const std::vector<int>& far = right ? to_ : from_;
        for (const int* e = edges.begin(item); e != edges.end(item); ++e)
            buffer.push_back(ranks_.rank[far[*e]]);
        SortFewRanks(buffer.data() + start, buffer.data() + buffer.size());
        return start;
    }

    // Crossings between two items' edges to one side with the first item
    // above (first) and with it below (second): pairs whose far ends are
    // in reverse order, from two sorted ranges.
    static std::pair<long long, long long> PairCrossings(const int* a, int na, const int* b, int nb) {
        long long above = 0, below = 0;
        int j = 0;
        for (int i = 0; i < na; ++i) {
            while (j < nb && b[j] < a[i])
                ++j;
            above += j;
        }
        int i = 0;
        for (j = 0; j < nb; ++j) {
            while (i < na && a[i] < b[j])
                ++i;
            below += i;
        }
        return {above, below};
    }

    // Exchanges neighbours of a layer while that removes crossings with the
    // layers on both sides (the transposition of dot and its successors).
    // Only layers next to a layer that changed are looked at again.
    void Transpose(Deadline deadline) {
        std::vector<char> dirty(lg_.layerCount, 1), next(lg_.layerCount, 0);
        for (int pass = 0; pass < kTransposePasses; ++pass) {
            bool swapped = false;
            std::fill(next.begin(), next.end(), 0);
            for (int layer = 0; layer < lg_.layerCount; ++layer) {
                QVector<int>& order = lg_.layers[layer];
                const int count = static_cast<int>(order.size());
                if (count < 2 || !dirty[layer])
                    continue;
                // Sorted far ends of each item, both sides, in one buffer.
                far_.clear();
                span_.resize(count);
                for (int i = 0; i < count; ++i) {
                    Span& span = span_[i];
                    span.left = AppendFarEnds(order[i], false, far_);
                    span.right = AppendFarEnds(order[i], true, far_);
                    span.end = static_cast<int>(far_.size());
                }
                bool changed = false;
                for (int i = 0; i + 1 < count; ++i) {
                    if (!movable_[order[i]] || !movable_[order[i + 1]])
                        continue;
                    const Span& a = span_[i];
                    const Span& b = span_[i + 1];
                    const int* data = far_.data();
                    const auto [leftAbove, leftBelow] =
                        PairCrossings(data + a.left, a.right - a.left, data + b.left, b.right - b.left);
                    const auto [rightAbove, rightBelow] =
                        PairCrossings(data + a.right, a.end - a.right, data + b.right, b.end - b.right);
                    if (leftBelow + rightBelow < leftAbove + rightAbove) {
                        std::swap(order[i], order[i + 1]);
                        std::swap(span_[i], span_[i + 1]);
                        changed = true;
                    }
                }
                if (changed) {
                    ranks_.Update(spans_, order, layer);
                    swapped = true;
                    for (int near = std::max(0, layer - 1); near <= std::min(lg_.layerCount - 1, layer + 1);
                         ++near)
                        next[near] = 1;
                }
            }
            dirty.swap(next);
            if (!swapped || std::chrono::steady_clock::now() > deadline)
                return;
        }
    }

public:
    // Items placed before go back into their earlier order, in the places
    // such items took now.
    void Keep(const QHash<int, int>& heights) {
        for (int layer = 0; layer < lg_.layerCount; ++layer) {
            QVector<int>& order = lg_.layers[layer];
            QVector<int> places, kept;
            for (int i = 0; i < order.size(); ++i) {
                if (heights.contains(order[i])) {
                    places << i;
                    kept << order[i];
                }
            }
            std::stable_sort(kept.begin(), kept.end(),
                             [&](int a, int b) { return heights.value(a) < heights.value(b); });
            for (int i = 0; i < places.size(); ++i)
                order[places[i]] = kept[i];
            ranks_.Update(spans_, order, layer);
        }
    }

private:
    // Border items of an open box keep their declared order.
    void SortFixed(int layer) {
        if (fixedCount_[layer] < 2)
            return;
        QVector<int>& order = lg_.layers[layer];
        QVector<int> places, fixed;
        for (int i = 0; i < order.size(); ++i) {
            if (!movable_[order[i]]) {
                places << i;
                fixed << order[i];
            }
        }
        std::sort(fixed.begin(), fixed.end(), [&](int a, int b) {
            return g_.nodes[lg_.items[a].node].order < g_.nodes[lg_.items[b].node].order;
        });
        for (int i = 0; i < places.size(); ++i)
            order[places[i]] = fixed[i];
    }

    LayeredGraph& lg_;
    const LayoutGraph& g_;
    SlotRanks ranks_;
    std::vector<SlotSpan> spans_;
    std::vector<char> movable_;
    std::vector<std::vector<int>> permutable_; // per layer: items whose inputs may trade slots
    std::vector<int> fixedCount_;              // per layer: items in a declared order
    FlatLists leftEdges_, rightEdges_;         // per item
    FlatLists slotEdges_;                      // per slot: edges leaving it into a channel
    std::vector<int> from_, to_;               // per edge: its slots (the layered graph's, kept in step)
    std::vector<int> toRanks_;
    QVector<int> partner_;
    std::vector<double> bary_;
    std::vector<std::pair<double, int>> keys_;
    std::vector<int> counts_, newPlace_;
    std::vector<std::pair<int, int>> contents_;
    struct Span {
        int left, right, end; // far ends in far_: [left, right) left side, [right, end) right side
    };
    std::vector<Span> span_;
    std::vector<int> far_;
    Fenwick fenwick_;
};

} // namespace

long long OrderLayers(LayeredGraph& lg, const LayoutGraph& graph, Deadline deadline,
                      const QHash<int, int>* keep) {
    if (lg.layerCount == 0)
        return 0;
    Orderer orderer(lg, graph);
    const long long crossings = orderer.Run(deadline);
    if (!keep || keep->isEmpty())
        return crossings;
    orderer.Keep(*keep);
    return orderer.Count();
}

} // namespace schematic
