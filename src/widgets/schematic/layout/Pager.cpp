/*
 * Cuts a placed drawing into sheet-sized pages, merges sparse pages into better connected ones,
 * and builds a separate graph for a single page. The assignment is held in two forms, the nodes of
 * each page and the page of each node, and the helpers that move nodes update both together.
 * Emptied pages stay in the list until a pass ends, because page indices are in use until then.
 * The merge pass relies on a callback for the real size of a combined page, and the per-page graph
 * replaces connections to other pages with connector nodes.
 */
#include "widgets/schematic/layout/Pager.h"

#include "widgets/schematic/layout/DrawingBuilder.h"
#include "widgets/schematic/layout/GraphBuilder.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace schematic {

namespace {

// Of a page, the share the symbols take (the rest holds wires and names).
constexpr double kWiringShare = 4.0;

// A page whose symbols with their wiring take at most this share of the
// sheet is small.
constexpr double kSmallPageShare = 0.25;

// Pages a small page tries to join, the most connected first.
constexpr int kFoldCandidates = 2;

QRect Placed(const LayoutNode& node) {
    return node.box.translated(node.origin);
}

// Pages a net continues on, besides this one.
QString OtherPages(const LayoutGraph& graph, const QVector<int>& pageOfNode, int net, int page) {
    // A set, since several pins of the net may sit on the same page. Page indices count from 0 and
    // labels from 1, hence the p + 1.
    QSet<int> pages;
    for (int port : graph.NetPorts(net)) {
        const int p = pageOfNode[graph.ports[port].node];
        if (p >= 0 && p != page)
            pages.insert(p + 1);
    }
    // QSet has no defined order; sorting keeps the label the same from run to run.
    QList<int> sorted = pages.values();
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (int p : sorted)
        texts << QString::number(p);
    return texts.join(u',');
}

// A module port goes to the page where most of the pins on its net are,
// rather than wiring across a page to a connector.
void MovePortsToTheirReaders(const LayoutGraph& graph, QVector<QVector<int>>& pages, QVector<int>& pageOf) {
    // Moves take effect at once, so a later port votes with the new places of the ports before it.
    for (int n = 0; n < graph.nodes.size(); ++n) {
        const LayoutNode& node = graph.nodes[n];
        if ((node.kind != NodeKind::Port && node.kind != NodeKind::PortBus) || node.ports.isEmpty() ||
            pageOf[n] < 0)
            continue;
        // Only the net of the node's first port decides, even if the node has more ports.
        const int net = graph.portNet[node.ports.front()];
        if (net < 0 || graph.nets[net].large)
            continue;
        // One vote per pin, not per node: a symbol with three pins on the net counts three times.
        // The port's own pins don't vote.
        QHash<int, int> votes;
        for (int port : graph.NetPorts(net))
            if (graph.ports[port].node != n && pageOf[graph.ports[port].node] >= 0)
                ++votes[pageOf[graph.ports[port].node]];
        // The present page is the one to beat and the test is strict, so a tie leaves the port
        // where it is. With 1 vote here and 3 each on pages 0 and 4, the port goes to page 0, the
        // first in sorted order.
        int best = pageOf[n], most = votes.value(best, 0);
        QList<int> candidates = votes.keys();
        std::sort(candidates.begin(), candidates.end());
        for (int page : candidates)
            if (votes.value(page) > most) {
                best = page;
                most = votes.value(page);
            }
        if (best == pageOf[n])
            continue;
        pages[pageOf[n]].removeOne(n);
        pages[best] << n;
        pageOf[n] = best;
    }
}

// A page holding nothing but ports joins the page its first port's
// neighbour is on.
void FoldPortOnlyPages(const LayoutGraph& graph, QVector<QVector<int>>& pages, QVector<int>& pageOf) {
    for (int p = 0; p < pages.size(); ++p) {
        const bool onlyPorts = std::all_of(pages[p].begin(), pages[p].end(), [&](int n) {
            return graph.nodes[n].kind == NodeKind::Port || graph.nodes[n].kind == NodeKind::PortBus;
        });
        // all_of is true for an empty range, so empty pages need their own test.
        if (!onlyPorts || pages[p].isEmpty())
            continue;
        // The first neighbour found on another page settles the target; the loops run on, but
        // target < 0 blocks later changes. Without such a neighbour the page stays as it is.
        int target = -1;
        for (int n : pages[p]) {
            for (int port : graph.nodes[n].ports) {
                const int net = graph.portNet[port];
                if (net < 0)
                    continue;
                for (int other : graph.NetPorts(net)) {
                    const int page = pageOf[graph.ports[other].node];
                    if (page != p && page >= 0 && target < 0)
                        target = page;
                }
            }
        }
        if (target < 0)
            continue;
        for (int n : pages[p])
            pageOf[n] = target;
        pages[target] << pages[p];
        // Cleared rather than removed, as removal would shift the page numbers held in pageOf.
        pages[p].clear();
    }
}

// Of each other page, the number of nets it shares with page p.
QHash<int, int> SharedNets(const LayoutGraph& graph, const QVector<QVector<int>>& pages,
                           const QVector<int>& pageOf, int p) {
    QHash<int, int> shared;
    // Each net counts once per page: two pins on p and five on q still add 1 to q, not 10.
    QSet<int> seen;
    for (int n : pages[p])
        for (int port : graph.nodes[n].ports) {
            const int net = graph.portNet[port];
            if (net < 0 || seen.contains(net))
                continue;
            seen.insert(net);
            QSet<int> others;
            for (int other : graph.NetPorts(net))
                if (const int q = pageOf[graph.ports[other].node]; q >= 0 && q != p)
                    others.insert(q);
            for (int q : others)
                ++shared[q];
        }
    return shared;
}

bool Fits(QSize content, QSize page) {
    return content.width() <= page.width() && content.height() <= page.height();
}

// The share of the sheet a page's symbols take with room for their wires,
// as pages are cut.
double SheetShare(const LayoutGraph& graph, const QVector<int>& nodes, QSize page) {
    // Summed in double, since the area of a large drawing could overflow int. Symbols covering a
    // sixteenth of the sheet give 4 / 16 = 0.25, just within the limit for a small page.
    double area = 0;
    for (int n : nodes)
        area += double(graph.nodes[n].box.width()) * graph.nodes[n].box.height();
    return area * kWiringShare / std::max(1.0, double(page.width()) * page.height());
}

} // namespace

QVector<int> PageOfNodes(const LayoutGraph& graph, const QVector<QVector<int>>& pages) {
    QVector<int> pageOf(graph.nodes.size(), -1);
    for (int p = 0; p < pages.size(); ++p)
        for (int n : pages[p])
            pageOf[n] = p;
    return pageOf;
}

void FoldSmallPages(const LayoutGraph& graph, QVector<QVector<int>>& pages, QSize page,
                    const PageContentSize& contentSize) {
    // Kept current through every fold, so a page that has taken in another is judged with its
    // added nodes when its own turn comes.
    QVector<int> pageOf = PageOfNodes(graph, pages);
    for (int p = 0; p < pages.size(); ++p) {
        const double share = SheetShare(graph, pages[p], page);
        if (pages[p].isEmpty() || share > kSmallPageShare)
            continue;
        const QHash<int, int> shared = SharedNets(graph, pages, pageOf, p);
        QList<int> candidates = shared.keys();
        // Most shared nets first, then the nearest page number, then the lower one. For p = 3 and
        // equal net counts, pages 2, 4 and 6 are tried in that order. The full tie-break matters
        // because hash keys come in no set order.
        std::sort(candidates.begin(), candidates.end(), [&](int a, int b) {
            if (shared.value(a) != shared.value(b))
                return shared.value(a) > shared.value(b);
            return std::abs(a - p) != std::abs(b - p) ? std::abs(a - p) < std::abs(b - p) : a < b;
        });
        for (int c = 0; c < std::min<int>(kFoldCandidates, candidates.size()); ++c) {
            const int q = candidates[c];
            // Only pages that may fit by the estimate are laid out on trial.
            if (share + SheetShare(graph, pages[q], page) > 1.0)
                continue;
            // The trial works on a copy, so a layout that doesn't fit leaves pageOf untouched and
            // the next candidate starts clean.
            QVector<int> trial = pageOf;
            for (int n : pages[p])
                trial[n] = q;
            if (!Fits(contentSize(trial, q), page))
                continue;
            pageOf = std::move(trial);
            pages[q] << pages[p];
            pages[p].clear();
            break;
        }
    }
    // Page numbers shift here, so a node-to-page table made before the call no longer matches and
    // has to be built again with PageOfNodes.
    pages.removeIf([](const QVector<int>& nodes) { return nodes.isEmpty(); });
}

// Every node must already have a layer of 0 or more and its final origin: layers index the tables
// below, and origins decide where the cuts fall.
QVector<QVector<int>> SplitIntoPages(const LayoutGraph& graph, QSize page) {
    int layers = 0;
    for (const LayoutNode& node : graph.nodes)
        layers = std::max(layers, node.layer + 1);
    // The reversed limits mark a layer without nodes: its left stays greater than its right, which
    // the tests below use to skip it.
    QVector<int> left(layers, std::numeric_limits<int>::max()),
        right(layers, std::numeric_limits<int>::min());
    for (const LayoutNode& node : graph.nodes) {
        const QRect placed = Placed(node);
        left[node.layer] = std::min(left[node.layer], placed.left());
        right[node.layer] = std::max(right[node.layer], placed.right());
    }
    // As many pages as the symbols need, wires taking most of each page;
    // as many columns of pages as the drawing's shape asks for.
    int first = 0, last = layers - 1;
    while (first < layers && left[first] > right[first])
        ++first;
    while (last > first && left[last] > right[last])
        --last;
    double area = 0;
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    for (const LayoutNode& node : graph.nodes) {
        area += static_cast<double>(node.box.width()) * node.box.height();
        top = std::min(top, Placed(node).top());
        bottom = std::max(bottom, Placed(node).bottom());
    }
    const double pageArea = std::max(1.0, static_cast<double>(page.width()) * page.height());
    // Symbols covering 0.6 of a sheet need 0.6 * 4 = 2.4 sheets, rounded up to 3 pages.
    const int pagesWanted = std::max(1, static_cast<int>(std::ceil(area * kWiringShare / pageArea)));
    const double width = first <= last ? right[last] - left[first] : 1.0;
    const double height = std::max(1, bottom - top);
    const double aspect = (width / height) / (double(page.width()) / std::max(1, page.height()));
    // With groups * bands = pagesWanted and groups / bands = aspect, groups is the root of their
    // product. For 8 pages and a drawing twice as wide in proportion as the sheet, sqrt(8 * 2) = 4
    // groups, leaving 2 bands in each.
    int groups = std::clamp(static_cast<int>(std::lround(std::sqrt(pagesWanted * aspect))), 1, pagesWanted);
    QVector<int> groupOfLayer(layers, 0);
    if (first <= last) {
        const double target = width / groups;
        int group = 0, start = left[first];
        for (int l = first; l <= last; ++l) {
            if (left[l] > right[l]) {
                groupOfLayer[l] = group;
                continue;
            }
            // A layer is never split: one that would stretch the group past the target width opens
            // the next. With a target of 300 and a group starting at 0, a layer spanning 320 to
            // 500 starts a new group at 320. The last group takes whatever remains.
            if (group + 1 < groups && right[l] - start > target && l > first &&
                groupOfLayer[l - 1] == group) {
                ++group;
                start = left[l];
            }
            groupOfLayer[l] = group;
        }
        for (int l = last + 1; l < layers; ++l)
            groupOfLayer[l] = group;
        // Wide or few layers can yield fewer groups than planned; using the real count below gives
        // each group more bands to make up for it.
        groups = group + 1;
    }
    const int bandsPerGroup = std::max(1, static_cast<int>(std::ceil(double(pagesWanted) / groups)));
    // Supply symbols, constants and taps go with the pin they feed.
    QVector<int> follows(graph.nodes.size(), -1);
    for (const LayoutNet& net : graph.nets) {
        if (net.source < 0 || net.sinks.isEmpty())
            continue;
        const int source = graph.ports[net.source].node;
        const LayoutNode& node = graph.nodes[source];
        if (node.kind == NodeKind::Supply || node.tap)
            follows[source] = graph.ports[net.sinks.front()].node;
    }
    // Walks from a follower to the node it goes with, through other followers if need be. The step
    // limit ends the walk should followers point at each other in a circle.
    auto leader = [&](int n) {
        for (int steps = 0; follows[n] >= 0 && steps < 4; ++steps)
            n = follows[n];
        return n;
    };
    QVector<QVector<int>> pages;
    QVector<int> pageOf(graph.nodes.size(), -1);
    for (int g = 0; g < groups; ++g) {
        QVector<int> nodes;
        int groupTop = std::numeric_limits<int>::max(), groupBottom = std::numeric_limits<int>::min();
        for (int n = 0; n < graph.nodes.size(); ++n) {
            // Followers are left out here, so they don't affect the height range the bands are cut
            // from.
            if (follows[n] >= 0 || groupOfLayer[graph.nodes[n].layer] != g)
                continue;
            nodes << n;
            groupTop = std::min(groupTop, Placed(graph.nodes[n]).top());
            groupBottom = std::max(groupBottom, Placed(graph.nodes[n]).bottom());
        }
        if (nodes.isEmpty())
            continue;
        // Bands of about equal height, by each node's centre.
        const int bands = std::min<int>(bandsPerGroup, static_cast<int>(nodes.size()));
        // QRect's bottom is inclusive, so + 1 gives the true height. From 0 to 599 with 3 bands,
        // each is 200 high and a centre at 430 lands in band 2.
        const double bandHeight = double(groupBottom - groupTop + 1) / bands;
        const int base = static_cast<int>(pages.size());
        pages.resize(base + bands);
        for (int n : nodes) {
            const int band =
                std::clamp(static_cast<int>((Placed(graph.nodes[n]).center().y() - groupTop) / bandHeight), 0,
                           bands - 1);
            pages[base + band] << n;
            pageOf[n] = base + band;
        }
    }
    // Runs after all groups are done, because a follower's leader may lie in a later group than
    // its own layer.
    for (int n = 0; n < graph.nodes.size(); ++n) {
        const int page = follows[n] >= 0 ? pageOf[leader(n)] : -1;
        if (page >= 0) {
            pages[page] << n;
            pageOf[n] = page;
        }
    }
    // Moving ports can leave a page with nothing but ports, so folding comes second. Empty pages
    // go last, since both steps address pages by index.
    MovePortsToTheirReaders(graph, pages, pageOf);
    FoldPortOnlyPages(graph, pages, pageOf);
    pages.removeIf([](const QVector<int>& nodes) { return nodes.isEmpty(); });
    return pages;
}

LayoutGraph PageGraph(const Module& module, const LayoutGraph& graph, const QVector<int>& pageOfNode,
                      int page, int fontSize, const TextMeasure& measure) {
    LayoutGraph sub;
    // Maps from indices in the full graph to those in the page's graph; -1 means not on this page.
    QVector<int> nodeMap(graph.nodes.size(), -1), portMap(graph.ports.size(), -1);
    for (int n = 0; n < graph.nodes.size(); ++n) {
        if (pageOfNode[n] != page)
            continue;
        LayoutNode node = graph.nodes[n];
        // The old port indices belong to the full graph, and its layers don't apply to a page laid
        // out on its own. The ports are added again below under new indices.
        node.ports.clear();
        node.layer = -1;
        nodeMap[n] = sub.AddNode(node);
        for (int port : graph.nodes[n].ports) {
            LayoutPort copy = graph.ports[port];
            copy.node = nodeMap[n];
            portMap[port] = sub.AddPort(copy);
        }
    }
    auto connector = [&](int net, bool incoming) {
        const LayoutNet& wire = graph.nets[net];
        // For a net driven on the first page with sinks on the second and third, the first page's
        // label ends in "(page 2,3)" and the second's in "(page 1,3)".
        const QString label = WireLabel(module, wire) + QStringLiteral(" (page ") +
                              OtherPages(graph, pageOfNode, net, page) + u')';
        LayoutNode node;
        node.kind = NodeKind::OffPage;
        // Index of the net in the full graph, not in the page's own.
        node.ref = net;
        node.geometry = OffPageGeometry(label, incoming, wire.bus, fontSize, measure);
        node.box = node.geometry->bounds;
        const int index = sub.AddNode(node);
        LayoutPort port;
        port.node = index;
        // An incoming connector stands in for the missing source, so it drives from its right
        // side; an outgoing one takes the signal on its left.
        port.side = incoming ? PinSide::Right : PinSide::Left;
        port.bus = wire.bus;
        port.drives = incoming;
        return sub.AddPort(port);
    };
    for (int n = 0; n < graph.nets.size(); ++n) {
        const LayoutNet& net = graph.nets[n];
        // Sinks on other pages all add -1 to elsewhere; only whether it is empty matters.
        QVector<int> here, elsewhere;
        for (int port : net.sinks)
            (portMap[port] >= 0 ? here : elsewhere) << portMap[port];
        const bool sourceHere = net.source >= 0 && portMap[net.source] >= 0;
        if (here.isEmpty() && !sourceHere)
            continue;
        LayoutNet copy = net;
        copy.sinks = here;
        // Large nets get no connectors; the part on this page may be left without a source.
        if (net.large) {
            copy.source = sourceHere ? portMap[net.source] : -1;
            sub.AddNet(copy);
            continue;
        }
        if (sourceHere) {
            copy.source = portMap[net.source];
            // One connector is enough, however many other pages the net reaches, as its label
            // lists them all.
            if (!elsewhere.isEmpty())
                copy.sinks << connector(n, false);
            if (copy.sinks.isEmpty())
                continue;
        } else {
            copy.source = connector(n, true);
        }
        sub.AddNet(copy);
    }
    return sub;
}

} // namespace schematic
