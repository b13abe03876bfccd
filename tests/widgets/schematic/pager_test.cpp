// Small pages joining their neighbours: which page a small page joins, when
// it stays on its own, and that pages too full by their symbols' area are
// not laid out on trial. Each node is a square of its weight; a page laid
// out takes a square of twice its nodes' summed weights; sheets are 1000 by
// 1000 (small: symbols with their wiring in a quarter of the sheet).

#include "widgets/schematic/layout/Pager.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

using schematic::LayoutGraph;

struct FoldCase {
    const char* name;
    QVector<int> weights;
    QVector<QVector<int>> nets; // nodes on each net, the driver first
    QVector<QVector<int>> pages;
    QVector<QVector<int>> expected;
    int trials; // pages laid out on trial
};

void PrintTo(const FoldCase& c, std::ostream* out) {
    *out << c.name;
}

LayoutGraph GraphOf(const FoldCase& c) {
    LayoutGraph graph;
    for (int weight : c.weights) {
        schematic::LayoutNode node;
        node.box = QRect(0, 0, weight, weight);
        graph.AddNode(node);
    }
    for (const QVector<int>& nodes : c.nets) {
        schematic::LayoutNet net;
        for (int node : nodes) {
            schematic::LayoutPort port;
            port.node = node;
            const int index = graph.AddPort(port);
            if (net.source < 0)
                net.source = index;
            else
                net.sinks << index;
        }
        graph.AddNet(net);
    }
    return graph;
}

class FoldSmallPages : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldSmallPages, JoinTheMostConnectedPageTheyFitOn) {
    const FoldCase& c = GetParam();
    const LayoutGraph graph = GraphOf(c);
    QVector<QVector<int>> pages = c.pages;
    int trials = 0;
    schematic::FoldSmallPages(graph, pages, QSize(1000, 1000), [&](const QVector<int>& pageOf, int page) {
        ++trials;
        int side = 0;
        for (int n = 0; n < pageOf.size(); ++n)
            if (pageOf[n] == page)
                side += 2 * c.weights[n];
        return QSize(side, side);
    });
    for (QVector<int>& nodes : pages)
        std::sort(nodes.begin(), nodes.end());
    EXPECT_EQ(pages, c.expected);
    EXPECT_EQ(trials, c.trials);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoldSmallPages,
    testing::Values(
        FoldCase{"most_shared_nets_win_over_the_nearer_page",
                 {400, 400, 100},
                 {{0, 2}, {1, 2}, {2, 1}},
                 {{0}, {1}, {2}},
                 {{0}, {1, 2}},
                 1},
        FoldCase{"next_candidate_when_the_first_overflows",
                 {300, 450, 100},
                 {{0, 2}, {1, 2}, {2, 1}},
                 {{0}, {1}, {2}},
                 {{0, 2}, {1}},
                 2},
        FoldCase{"stays_when_nothing_fits",
                 {480, 480, 100},
                 {{0, 2}, {1, 2}},
                 {{0}, {1}, {2}},
                 {{0}, {1}, {2}},
                 2},
        FoldCase{"no_trial_when_the_symbols_alone_overflow", {600, 100}, {{0, 1}}, {{0}, {1}}, {{0}, {1}}, 0},
        FoldCase{"unconnected_pages_stay", {100, 100}, {}, {{0}, {1}}, {{0}, {1}}, 0},
        FoldCase{"a_chain_of_small_pages_becomes_one",
                 {100, 100, 100},
                 {{0, 1}, {1, 2}},
                 {{0}, {1}, {2}},
                 {{0, 1, 2}},
                 2},
        FoldCase{"full_pages_keep_their_nodes", {700, 700}, {{0, 1}}, {{0}, {1}}, {{0}, {1}}, 0}),
    [](const testing::TestParamInfo<FoldCase>& info) { return info.param.name; });

} // namespace
} // namespace schematic_test
