#include "widgets/schematic/layout/Pager.h"

#include "widgets/schematic/layout/DrawingBuilder.h"
#include "widgets/schematic/layout/GraphBuilder.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace schematic {

namespace {

QRect Placed(const LayoutNode& node) {
    return node.box.translated(node.origin);
}

// Pages a net continues on, besides this one.
QString OtherPages(const LayoutGraph& graph, const QVector<int>& pageOfNode, int net, int page) {
    QSet<int> pages;
    for (int port : graph.NetPorts(net)) {
        const int p = pageOfNode[graph.ports[port].node];
        if (p >= 0 && p != page)
            pages.insert(p + 1);
    }
    QList<int> sorted = pages.values();
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (int p : sorted)
        texts << QString::number(p);
    return texts.join(u',');
}

} // namespace

QVector<QVector<int>> SplitIntoPages(const LayoutGraph& graph, QSize page) {
    int layers = 0;
    for (const LayoutNode& node : graph.nodes)
        layers = std::max(layers, node.layer + 1);
    QVector<int> left(layers, std::numeric_limits<int>::max()), right(layers, std::numeric_limits<int>::min());
    for (const LayoutNode& node : graph.nodes) {
        const QRect placed = Placed(node);
        left[node.layer] = std::min(left[node.layer], placed.left());
        right[node.layer] = std::max(right[node.layer], placed.right());
    }
    // Runs of layers no wider than a page.
    QVector<int> groupOfLayer(layers, 0);
    int group = 0, start = left.isEmpty() ? 0 : left[0];
    for (int l = 0; l < layers; ++l) {
        if (left[l] > right[l])
            continue;
        if (right[l] - start > page.width() && l > 0) {
            ++group;
            start = left[l];
        }
        groupOfLayer[l] = group;
    }
    // Supply symbols follow the pin they feed.
    QVector<int> follows(graph.nodes.size(), -1);
    for (const LayoutNet& net : graph.nets)
        if (net.supply && net.source >= 0 && !net.sinks.isEmpty())
            follows[graph.ports[net.source].node] = graph.ports[net.sinks.front()].node;
    QVector<QVector<int>> pages;
    QVector<int> pageOf(graph.nodes.size(), -1);
    for (int g = 0; g <= group; ++g) {
        QVector<int> nodes;
        for (int n = 0; n < graph.nodes.size(); ++n)
            if (follows[n] < 0 && groupOfLayer[graph.nodes[n].layer] == g)
                nodes << n;
        std::stable_sort(nodes.begin(), nodes.end(),
                         [&](int a, int b) { return Placed(graph.nodes[a]).center().y() < Placed(graph.nodes[b]).center().y(); });
        int bandTop = std::numeric_limits<int>::min();
        for (int n : nodes) {
            const QRect placed = Placed(graph.nodes[n]);
            if (bandTop == std::numeric_limits<int>::min() || placed.bottom() - bandTop > page.height()) {
                pages.append(QVector<int>());
                bandTop = placed.top();
            }
            pages.back() << n;
            pageOf[n] = static_cast<int>(pages.size() - 1);
        }
    }
    for (int n = 0; n < graph.nodes.size(); ++n)
        if (follows[n] >= 0 && pageOf[follows[n]] >= 0)
            pages[pageOf[follows[n]]] << n;
    return pages;
}

LayoutGraph PageGraph(const Module& module, const LayoutGraph& graph, const QVector<int>& pageOfNode, int page,
                      int fontSize) {
    LayoutGraph sub;
    QVector<int> nodeMap(graph.nodes.size(), -1), portMap(graph.ports.size(), -1);
    for (int n = 0; n < graph.nodes.size(); ++n) {
        if (pageOfNode[n] != page)
            continue;
        LayoutNode node = graph.nodes[n];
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
        WireNet wire;
        wire.nets = graph.nets[net].nets;
        wire.bus = graph.nets[net].bus;
        wire.bundle = graph.nets[net].bundle;
        const QString label = WireLabel(module, wire) + QStringLiteral(" (page ") +
                              OtherPages(graph, pageOfNode, net, page) + u')';
        LayoutNode node;
        node.kind = NodeKind::OffPage;
        node.ref = net;
        node.geometry = OffPageGeometry(label, incoming, wire.bus, fontSize);
        node.box = node.geometry->bounds;
        const int index = sub.AddNode(node);
        LayoutPort port;
        port.node = index;
        port.side = incoming ? PinSide::Right : PinSide::Left;
        port.bus = wire.bus;
        port.drives = incoming;
        return sub.AddPort(port);
    };
    for (int n = 0; n < graph.nets.size(); ++n) {
        const LayoutNet& net = graph.nets[n];
        QVector<int> here, elsewhere;
        for (int port : net.sinks)
            (portMap[port] >= 0 ? here : elsewhere) << portMap[port];
        const bool sourceHere = net.source >= 0 && portMap[net.source] >= 0;
        if (here.isEmpty() && !sourceHere)
            continue;
        LayoutNet copy = net;
        copy.sinks = here;
        if (net.large) {
            copy.source = sourceHere ? portMap[net.source] : -1;
            sub.AddNet(copy);
            continue;
        }
        if (sourceHere) {
            copy.source = portMap[net.source];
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
