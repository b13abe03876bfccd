// Crossing reduction on hand-made layered graphs: the crossings it reports
// are those of the order it leaves, counted pair by pair, and that order is
// a permutation of each layer. The graphs have several edges leaving one
// slot and several reaching one slot, where a count by ranks can slip.

#include "widgets/schematic/layout/Ordering.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace schematic_test {
namespace {

using schematic::LayeredGraph;

struct OrderingCase {
    const char* name;
    int layers;
    int itemsPerLayer;
    int edgesPerChannel;
    unsigned seed;
};

void PrintTo(const OrderingCase& c, std::ostream* os) {
    *os << c.name;
}

// Items with one to three slots on each side; random edges between the
// right slots of a layer and the left slots of the next.
LayeredGraph RandomLayers(const OrderingCase& c) {
    std::mt19937 random(c.seed);
    LayeredGraph lg;
    lg.layerCount = c.layers;
    lg.layers.resize(c.layers);
    QVector<QVector<int>> leftSlots(c.layers), rightSlots(c.layers);
    for (int layer = 0; layer < c.layers; ++layer) {
        for (int i = 0; i < c.itemsPerLayer; ++i) {
            schematic::Item item;
            item.layer = layer;
            item.net = static_cast<int>(lg.items.size());
            item.firstSlot = static_cast<int>(lg.slotList.size());
            item.leftSlots = 1 + static_cast<int>(random() % 3);
            item.rightSlots = 1 + static_cast<int>(random() % 3);
            const int index = static_cast<int>(lg.items.size());
            for (int s = 0; s < item.leftSlots + item.rightSlots; ++s) {
                const bool right = s >= item.leftSlots;
                (right ? rightSlots : leftSlots)[layer] << static_cast<int>(lg.slotList.size());
                lg.slotList << schematic::Slot{index, s, static_cast<int>(lg.slotList.size()), right, -1};
            }
            lg.items << item;
            lg.layers[layer] << index;
        }
    }
    lg.leftEdges.resize(lg.items.size());
    lg.rightEdges.resize(lg.items.size());
    for (int channel = 0; channel + 1 < c.layers; ++channel) {
        for (int e = 0; e < c.edgesPerChannel; ++e) {
            const QVector<int>& from = rightSlots[channel];
            const QVector<int>& to = leftSlots[channel + 1];
            const schematic::ChannelEdge edge{from[random() % from.size()], to[random() % to.size()], -1};
            const int index = static_cast<int>(lg.edges.size());
            lg.edges << edge;
            lg.rightEdges[lg.slotList[edge.from].item] << index;
            lg.leftEdges[lg.slotList[edge.to].item] << index;
        }
    }
    return lg;
}

// Rank of every slot along its layer's side, from the layers' order.
QVector<int> SlotRanks(const LayeredGraph& lg) {
    QVector<int> rank(lg.slotList.size(), -1);
    for (const QVector<int>& order : lg.layers) {
        int left = 0, right = 0;
        for (int item : order)
            for (int s = 0; s < lg.items[item].leftSlots + lg.items[item].rightSlots; ++s) {
                const int slot = lg.items[item].firstSlot + s;
                rank[slot] = lg.slotList[slot].right ? right++ : left++;
            }
    }
    return rank;
}

long long PairwiseCrossings(const LayeredGraph& lg) {
    const QVector<int> rank = SlotRanks(lg);
    long long crossings = 0;
    for (int a = 0; a < lg.edges.size(); ++a) {
        for (int b = a + 1; b < lg.edges.size(); ++b) {
            if (lg.Channel(lg.slotList[lg.edges[a].from]) != lg.Channel(lg.slotList[lg.edges[b].from]))
                continue;
            const long long fromOrder = rank[lg.edges[a].from] - rank[lg.edges[b].from];
            const long long toOrder = rank[lg.edges[a].to] - rank[lg.edges[b].to];
            crossings += fromOrder * toOrder < 0 ? 1 : 0;
        }
    }
    return crossings;
}

class Ordering : public ::testing::TestWithParam<OrderingCase> {};

TEST_P(Ordering, ReportsTheCrossingsOfTheOrderItLeaves) {
    LayeredGraph lg = RandomLayers(GetParam());
    const LayeredGraph before = lg;
    const long long reported = schematic::OrderLayers(
        lg, schematic::LayoutGraph{}, std::chrono::steady_clock::now() + std::chrono::minutes(1));
    EXPECT_EQ(reported, PairwiseCrossings(lg));
    EXPECT_LE(reported, PairwiseCrossings(before));
    for (int layer = 0; layer < lg.layerCount; ++layer) {
        QVector<int> sorted = lg.layers[layer];
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, before.layers[layer]) << "layer " << layer;
    }
}

const OrderingCase kOrderingCases[] = {
    {"two_layers_sparse", 2, 6, 5, 1},      {"two_layers_many_edges_per_slot", 2, 4, 40, 2},
    {"deep_and_narrow", 12, 3, 6, 3},       {"wide", 5, 40, 80, 4},
    {"dense_fan_in_and_out", 6, 10, 60, 5},
};

INSTANTIATE_TEST_SUITE_P(LayeredGraphs, Ordering, ::testing::ValuesIn(kOrderingCases),
                         [](const ::testing::TestParamInfo<OrderingCase>& info) { return info.param.name; });

} // namespace
} // namespace schematic_test
