// Small pages joining their neighbours: which page a small page joins, and
// when it stays on its own. Each node stands for a square of its weight, a
// page's contents for the square of its nodes' summed weights, on sheets of
// 1000 by 1000 (small: at most a quarter of the sheet's area).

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
};

void PrintTo(const FoldCase& c, std::ostream* out) {
    *out << c.name;
}

LayoutGraph GraphOf(const FoldCase& c) {
    LayoutGraph graph;
    for (int w = 0; w < c.weights.size(); ++w)
        graph.AddNode({});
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
    schematic::FoldSmallPages(graph, pages, QSize(1000, 1000), [&](const QVector<int>& pageOf, int page) {
        int side = 0;
        for (int n = 0; n < pageOf.size(); ++n)
            if (pageOf[n] == page)
                side += c.weights[n];
        return QSize(side, side);
    });
    for (QVector<int>& nodes : pages)
        std::sort(nodes.begin(), nodes.end());
    EXPECT_EQ(pages, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoldSmallPages,
    testing::Values(
        FoldCase{"most_shared_nets_win_over_the_nearer_page",
                 {600, 600, 100},
                 {{0, 2}, {1, 2}, {2, 1}},
                 {{0}, {1}, {2}},
                 {{0}, {1, 2}}},
        FoldCase{"next_candidate_when_the_first_overflows",
                 {600, 950, 100},
                 {{0, 2}, {1, 2}, {2, 1}},
                 {{0}, {1}, {2}},
                 {{0, 2}, {1}}},
        FoldCase{
            "stays_when_nothing_fits", {950, 950, 100}, {{0, 2}, {1, 2}}, {{0}, {1}, {2}}, {{0}, {1}, {2}}},
        FoldCase{"unconnected_pages_stay", {100, 100}, {}, {{0}, {1}}, {{0}, {1}}},
        FoldCase{"a_chain_of_small_pages_becomes_one",
                 {100, 100, 100},
                 {{0, 1}, {1, 2}},
                 {{0}, {1}, {2}},
                 {{0, 1, 2}}},
        FoldCase{"full_pages_keep_their_nodes", {700, 700}, {{0, 1}}, {{0}, {1}}, {{0}, {1}}}),
    [](const testing::TestParamInfo<FoldCase>& info) { return info.param.name; });

} // namespace
} // namespace schematic_test
