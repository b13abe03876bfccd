#include "widgets/schematic/layout/Ordering.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace schematic {

namespace {

constexpr int kMaxRounds = 60;
constexpr int kRoundsWithoutGain = 8;
constexpr int kTransposePasses = 8;

// Ranks of slots along a layer: the left slots of its items in order, and
// separately the right slots.
struct SlotRanks {
    QVector<int> rank;                  // per slot
    QVector<int> leftCount, rightCount; // per layer

    void Update(const LayeredGraph& lg, int layer) {
        int left = 0, right = 0;
        for (int item : lg.layers[layer]) {
            const Item& it = lg.items[item];
            for (int s = 0; s < it.leftSlots; ++s)
                rank[it.firstSlot + s] = left++;
            for (int s = 0; s < it.rightSlots; ++s)
                rank[it.firstSlot + it.leftSlots + s] = right++;
        }
        leftCount[layer] = left;
        rightCount[layer] = right;
    }
};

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
        ranks_.rank.fill(0, lg.slotList.size());
        ranks_.leftCount.fill(0, lg.layerCount);
        ranks_.rightCount.fill(0, lg.layerCount);
        channelEdges_.resize(std::max(0, lg.layerCount - 1));
        for (int e = 0; e < lg.edges.size(); ++e) {
            const int channel = lg.Channel(lg.slotList[lg.edges[e].from]);
            if (channel >= 0 && channel < channelEdges_.size())
                channelEdges_[channel] << e;
        }
        FindPartners();
        for (int layer = 0; layer < lg.layerCount; ++layer)
            ranks_.Update(lg, layer);
    }

    // Barycentre sweeps while they gain, exchanges of neighbours once they
    // stop gaining; the best order found, with the inputs of gates given
    // their places in it, gets a last round of exchanges.
    long long Run(Deadline deadline) {
        SortFixed(0);
        ranks_.Update(lg_, 0);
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
            ranks_.Update(lg_, layer);
            for (int item : lg_.layers[layer])
                Permute(item);
        }
        Transpose(deadline);
        return Count();
    }

    long long Count() {
        long long total = 0;
        std::vector<std::pair<int, int>> pairs;
        for (int channel = 0; channel < channelEdges_.size(); ++channel) {
            pairs.clear();
            for (int e : channelEdges_[channel])
                pairs.emplace_back(ranks_.rank[lg_.edges[e].from], ranks_.rank[lg_.edges[e].to]);
            std::sort(pairs.begin(), pairs.end());
            fenwick_.Reset(ranks_.leftCount[channel + 1]);
            long long inserted = 0;
            long long here = 0;
            for (const auto& [from, to] : pairs) {
                here += inserted - fenwick_.Prefix(to);
                fenwick_.Add(to);
                ++inserted;
            }
            total += here;
        }
        return total;
    }

private:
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
        for (int i = 0; i < count; ++i) {
            const int item = order[i];
            const QVector<int>& edges = backward ? lg_.rightEdges[item] : lg_.leftEdges[item];
            if (edges.isEmpty()) {
                bary_[item] = std::numeric_limits<double>::quiet_NaN();
                continue;
            }
            double sum = 0;
            for (int e : edges)
                sum += ranks_.rank[backward ? lg_.edges[e].to : lg_.edges[e].from];
            bary_[item] = sum / edges.size();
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
        ranks_.Update(lg_, layer);
        for (int item : order)
            Permute(item);
    }

    // Gives the nets of an item's interchangeable inputs the slots in the
    // order of the slots they come from.
    void Permute(int item) {
        const Item& it = lg_.items[item];
        if (!it.permutable || it.leftSlots < 2)
            return;
        const int first = it.firstSlot;
        // Called for every item of every sweep: the buffers are the orderer's.
        keys_.assign(it.leftSlots, {0.0, 0});
        counts_.assign(it.leftSlots, 0);
        for (int e : lg_.leftEdges[item]) {
            const int s = lg_.edges[e].to - first;
            keys_[s].first += ranks_.rank[lg_.edges[e].from];
            ++counts_[s];
        }
        for (int s = 0; s < it.leftSlots; ++s) {
            if (counts_[s] == 0)
                return;
            keys_[s] = {keys_[s].first / counts_[s], s};
        }
        std::stable_sort(keys_.begin(), keys_.end());
        bool identity = true;
        for (int i = 0; i < it.leftSlots; ++i)
            identity = identity && keys_[i].second == i;
        if (identity)
            return;
        // Position i takes what slot keys_[i].second held.
        newPlace_.resize(it.leftSlots);
        contents_.resize(it.leftSlots);
        for (int i = 0; i < it.leftSlots; ++i) {
            newPlace_[keys_[i].second] = i;
            contents_[i] = {lg_.slotList[first + keys_[i].second].net,
                            lg_.slotList[first + keys_[i].second].port};
        }
        for (int i = 0; i < it.leftSlots; ++i) {
            Slot& slot = lg_.slotList[first + i];
            slot.net = contents_[i].first;
            slot.port = contents_[i].second;
            if (slot.port >= 0)
                lg_.portSlot[slot.port] = first + i;
        }
        for (int e : lg_.leftEdges[item])
            lg_.edges[e].to = first + newPlace_[lg_.edges[e].to - first];
    }

    // The far ends of an item's edges on one side, by rank, appended to a
    // flat buffer; returns where they start.
    int AppendFarEnds(int item, bool right, std::vector<int>& buffer) const {
        const int start = static_cast<int>(buffer.size());
        for (int e : right ? lg_.rightEdges[item] : lg_.leftEdges[item])
            buffer.push_back(ranks_.rank[right ? lg_.edges[e].to : lg_.edges[e].from]);
        if (buffer.size() - start > 1)
            std::sort(buffer.begin() + start, buffer.end());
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

    bool Movable(int item) const {
        const int node = lg_.items[item].node;
        return node < 0 || !g_.nodes[node].fixedOrder;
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
                    if (!Movable(order[i]) || !Movable(order[i + 1]))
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
                    ranks_.Update(lg_, layer);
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
            ranks_.Update(lg_, layer);
        }
    }

private:
    // Border items of an open box keep their declared order.
    void SortFixed(int layer) {
        QVector<int>& order = lg_.layers[layer];
        QVector<int> places, fixed;
        for (int i = 0; i < order.size(); ++i) {
            const int node = lg_.items[order[i]].node;
            if (node >= 0 && g_.nodes[node].fixedOrder) {
                places << i;
                fixed << order[i];
            }
        }
        if (fixed.size() < 2)
            return;
        std::sort(fixed.begin(), fixed.end(), [&](int a, int b) {
            return g_.nodes[lg_.items[a].node].order < g_.nodes[lg_.items[b].node].order;
        });
        for (int i = 0; i < places.size(); ++i)
            order[places[i]] = fixed[i];
    }

    LayeredGraph& lg_;
    const LayoutGraph& g_;
    SlotRanks ranks_;
    QVector<QVector<int>> channelEdges_;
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
