/*
 * Turns nodes that already carry a layer into items with slots on their left and right edges, then
 * joins those slots across the channels. Node items come first, because the channels their slots
 * touch decide where a net needs passing wires. Passing wires add slots of their own, so edges are
 * drawn once both kinds exist. The builder fills one graph in place and moves it out at the end,
 * so it serves a single build. A separate function later carries traded input pins back into the
 * layout graph.
 */
#include "widgets/schematic/layout/LayeredGraph.h"

#include <algorithm>

namespace schematic {

namespace {

struct PendingSlot {
    int port;
    int offset;
    bool right;
};

class LayeredBuilder {
public:
    LayeredBuilder(const LayoutGraph& graph, int layerCount, int grid) : g_(graph), grid_(grid) {
        lg_.layerCount = layerCount;
        lg_.layers.resize(layerCount);
        // Ports without a net, on large nets or on nodes outside the layer range keep -1.
        lg_.portSlot.fill(-1, graph.ports.size());
    }

    LayeredGraph Build() {
        for (int n = 0; n < g_.nodes.size(); ++n)
            if (g_.nodes[n].layer >= 0 && g_.nodes[n].layer < lg_.layerCount)
                AddNodeItem(n);
        // Starts with the slots of nodes; AddPassingWires appends its own here so that AddEdges
        // sees both.
        netSlots_.resize(g_.nets.size());
        for (int s = 0; s < lg_.slotList.size(); ++s)
            netSlots_[lg_.slotList[s].net] << s;
        for (int n = 0; n < g_.nets.size(); ++n)
            AddPassingWires(n);
        for (int n = 0; n < g_.nets.size(); ++n)
            AddEdges(n);
        lg_.leftEdges.resize(lg_.items.size());
        lg_.rightEdges.resize(lg_.items.size());
        for (int e = 0; e < lg_.edges.size(); ++e) {
            lg_.rightEdges[lg_.slotList[lg_.edges[e].from].item] << e;
            lg_.leftEdges[lg_.slotList[lg_.edges[e].to].item] << e;
        }
        return std::move(lg_);
    }

private:
    // A port rejected here gets no slot, so a large net gains no passing wires or edges either.
    bool Wired(int port) const {
        const int net = g_.portNet[port];
        return net >= 0 && !g_.nets[net].large;
    }

    void AddNodeItem(int n) {
        const LayoutNode& node = g_.nodes[n];
        QVector<PendingSlot> pending;
        struct Detour {
            int port;
            int x;
            bool right;
        };
        QVector<Detour> top, bottom;
        for (int port : node.ports) {
            if (!Wired(port))
                continue;
            const LayoutPort& p = g_.ports[port];
            switch (p.side) {
            case PinSide::Left:
            case PinSide::Right:
            case PinSide::Unknown:
                // An unknown side counts as left. The offset is from the box top for now; the rows
                // for top pins are added once they are counted.
                pending << PendingSlot{port, p.offset.y() - node.box.top(), p.side == PinSide::Right};
                break;
            case PinSide::Top:
                top << Detour{port, p.offset.x(), p.drives};
                break;
            case PinSide::Bottom:
                bottom << Detour{port, p.offset.x(), p.drives};
                break;
            }
        }
        // The detour nearest the node belongs to the pin nearest the channel it heads for.
        auto nearestFirst = [](const Detour& a, const Detour& b) {
            // Pins bound left take the inner rows. Of two such pins at x 10 and 30, the one at 10
            // gets the row nearest the box, so the run of the other passes above its stub instead
            // of crossing it.
            if (a.right != b.right)
                return !a.right;
            return a.right ? a.x > b.x : a.x < b.x;
        };
        std::sort(top.begin(), top.end(), nearestFirst);
        std::sort(bottom.begin(), bottom.end(), nearestFirst);
        Item item;
        item.node = n;
        item.layer = node.layer;
        item.width = node.box.width();
        item.permutable = node.permutable;
        // One grid row per top pin is reserved above the box, and one per bottom pin below it.
        item.boxOffset = static_cast<int>(top.size()) * grid_;
        item.height = item.boxOffset + node.box.height() + static_cast<int>(bottom.size()) * grid_;
        for (PendingSlot& slot : pending)
            slot.offset += item.boxOffset;
        // Detours run in the middle of their rows: with grid 10 and two top pins the box starts at
        // 20, level 0 lies at 15 and level 1 at 5.
        for (int level = 0; level < top.size(); ++level)
            pending << PendingSlot{top[level].port, item.boxOffset - level * grid_ - grid_ / 2,
                                   top[level].right};
        for (int level = 0; level < bottom.size(); ++level)
            pending << PendingSlot{bottom[level].port,
                                   item.boxOffset + node.box.height() + level * grid_ + grid_ / 2,
                                   bottom[level].right};
        // Item finds its slots by firstSlot and the two counts, so the left ones must come first.
        // Slots at equal height keep the order they were gathered in.
        std::stable_sort(pending.begin(), pending.end(), [](const PendingSlot& a, const PendingSlot& b) {
            return a.right != b.right ? !a.right : a.offset < b.offset;
        });
        const int index = static_cast<int>(lg_.items.size());
        item.firstSlot = static_cast<int>(lg_.slotList.size());
        for (const PendingSlot& p : pending) {
            (p.right ? item.rightSlots : item.leftSlots)++;
            lg_.portSlot[p.port] = static_cast<int>(lg_.slotList.size());
            lg_.slotList << Slot{index, p.offset, g_.portNet[p.port], p.right, p.port, p.port};
        }
        lg_.items << item;
        lg_.layers[item.layer] << index;
    }

    // A net present in channels a..b passes through each layer between.
    void AddPassingWires(int net) {
        if (netSlots_[net].isEmpty())
            return;
        // Channels run from -1 to layerCount - 1, so both start values lie outside the range.
        int low = lg_.layerCount, high = -2;
        for (int s : netSlots_[net]) {
            const int channel = lg_.Channel(lg_.slotList[s]);
            low = std::min(low, channel);
            high = std::max(high, channel);
        }
        // A net leaving layer 0 to the right and entering layer 3 from the left spans channels 0
        // to 2 and gets wires in layers 1 and 2. A net within one channel gets none.
        for (int layer = low + 1; layer <= high; ++layer) {
            Item item;
            item.net = net;
            item.layer = layer;
            const int index = static_cast<int>(lg_.items.size());
            item.firstSlot = static_cast<int>(lg_.slotList.size());
            item.leftSlots = item.rightSlots = 1;
            // Taken before the slots are appended, so these indexes name the left and right slot
            // added next.
            netSlots_[net] << static_cast<int>(lg_.slotList.size())
                           << static_cast<int>(lg_.slotList.size() + 1);
            lg_.slotList << Slot{index, 0, net, false, -1} << Slot{index, 0, net, true, -1};
            lg_.items << item;
            lg_.layers[layer] << index;
        }
    }

    // A spanning tree of the net's slots in each channel.
    void AddEdges(int net) {
        const QVector<int>& netSlotList = netSlots_[net];
        if (netSlotList.size() < 2)
            return;
        const int source = g_.nets[net].source;
        // The first list holds right slots, which lie on the left of the channel; the second holds
        // left slots.
        QHash<int, std::pair<QVector<int>, QVector<int>>> byChannel;
        for (int s : netSlotList) {
            auto& sides = byChannel[lg_.Channel(lg_.slotList[s])];
            (lg_.slotList[s].right ? sides.first : sides.second) << s;
        }
        QList<int> channels = byChannel.keys();
        // QHash returns its keys in no fixed order; sorting makes the edge order repeatable.
        std::sort(channels.begin(), channels.end());
        for (int channel : channels) {
            auto& [left, right] = byChannel[channel];
            if (left.isEmpty() || right.isEmpty())
                continue;
            // The driver's slot stands for its side, or else the first slot. Passing wires have
            // port -1, so without the check on source they would match a net that has no driver.
            auto representative = [&](const QVector<int>& side) {
                for (int s : side)
                    if (source >= 0 && lg_.slotList[s].port == source)
                        return s;
                return side.front();
            };
            const int a = representative(left);
            const int b = representative(right);
            // Slot a reaches the whole right side and the other left slots reach b. Two slots on
            // the left and three on the right give 3 + 1 = 4 edges, which connect all five without
            // a loop.
            for (int s : right)
                lg_.edges << ChannelEdge{a, s, net};
            for (int s : left)
                if (s != a)
                    lg_.edges << ChannelEdge{s, b, net};
        }
    }

    const LayoutGraph& g_;
    const int grid_;
    LayeredGraph lg_;
    QVector<QVector<int>> netSlots_;
};

} // namespace

void ApplyPinPermutations(LayoutGraph& graph, const LayeredGraph& lg) {
    for (const Item& item : lg.items) {
        if (!item.permutable)
            continue;
        LayoutNode& node = graph.nodes[item.node];
        // The ports of a permutable node must be numbered consecutively, in the order of the
        // geometry's pins, since the distance from the first indexes both.
        const int first = node.ports.front();
        std::shared_ptr<SymbolGeometry> moved;
        QVector<QPoint> offsets;
        // Saved before any move: when two pins swap, the second would otherwise read the place the
        // first has just received.
        for (int port : node.ports)
            offsets << graph.ports[port].offset;
        for (int s = item.firstSlot; s < item.firstSlot + item.leftSlots; ++s) {
            const Slot& slot = lg.slotList[s];
            if (slot.port == slot.home)
                continue;
            // The geometry is shared and const, so it is copied at the first moved pin; nodes
            // without a trade keep theirs.
            if (!moved)
                moved = std::make_shared<SymbolGeometry>(*node.geometry);
            // If ports 7 and 8 swapped, the slot made for 7 now holds 8, so pin 1 takes the ends
            // of pin 0.
            moved->pins[slot.port - first].attach = node.geometry->pins[slot.home - first].attach;
            moved->pins[slot.port - first].end = node.geometry->pins[slot.home - first].end;
            graph.ports[slot.port].offset = offsets[slot.home - first];
        }
        if (moved)
            node.geometry = moved;
    }
}

LayeredGraph BuildLayeredGraph(const LayoutGraph& graph, int layerCount, int grid) {
    return LayeredBuilder(graph, layerCount, grid).Build();
}

} // namespace schematic
