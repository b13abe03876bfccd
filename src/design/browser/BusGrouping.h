#pragma once

// The listing of ports, nets or pins of a view or instance node with the bits
// of each bus below the bus's node.

#include "app/toolframe/TDalContentArray.h"
#include "design/browser/TGuiHierTreeNode.h"

#include <QHash>
#include <functional>

// What a listing makes and asks of its objects.
struct TBusGroupingOps {
    std::function<TGuiHierTreeNode*(TDalContentBase* bus)> makeBusNode;
    std::function<TGuiHierTreeNode*(TGuiHierTreeNode& busNode, TDalContentBase* bit)> makeBitInBus;
    std::function<TGuiHierTreeNode*(TDalContentBase* bit)> makeBit;
    // Whether the bit belongs to a bus, and the bus's name.
    std::function<bool(const TDalContentBase* bit, QString& busName)> busOf;
    // The bus of a bit that no listed bus holds; none: such bits are left out.
    std::function<TDalContentBase*(const TDalContentBase* bit)> findBus;
};

// The key that groups a bus's bits: its name up to the first "[", or the
// whole name of a bus that has none.
QString BusKey(const QString& busName);

// Bus nodes first, then each bit below its bus or, outside buses, below the
// node; every candidate passes the node's filter. Whether the last object
// handled gave a node.
template <class Bit, class Bus>
bool GroupByBus(TGuiHierTreeNode& node, const TDalContentArray<Bit>& bits, const TDalContentArray<Bus>& buses,
                int cookie, const TBusGroupingOps& ops) {
    QHash<QString, TGuiHierTreeNode*> busNodes;
    bool made = false;
    const auto adopt = [&](TGuiBrowserNode& parent, TGuiHierTreeNode* child) {
        made = child != nullptr && parent.AddChild(child, false);
        return made ? child : nullptr;
    };
    for (Bus* bus : buses) {
        if (!node.AcceptContent(bus, cookie))
            continue;
        const QString key = BusKey(bus->GetName());
        if (!busNodes.contains(key))
            busNodes.insert(key, adopt(node, ops.makeBusNode(bus)));
    }
    for (Bit* bit : bits) {
        if (!node.AcceptContent(bit, cookie))
            continue;
        QString busName;
        if (!ops.busOf(bit, busName)) {
            adopt(node, ops.makeBit(bit));
            continue;
        }
        const QString key = BusKey(busName);
        TGuiHierTreeNode* busNode = busNodes.value(key, nullptr);
        if (busNode == nullptr && ops.findBus) {
            // A bit whose bus is not known shows by itself.
            TDalContentBase* bus = ops.findBus(bit);
            busNode = bus != nullptr ? adopt(node, ops.makeBusNode(bus)) : nullptr;
            if (busNode == nullptr) {
                adopt(node, ops.makeBit(bit));
                continue;
            }
            busNodes.insert(key, busNode);
        }
        if (busNode != nullptr)
            adopt(*busNode, ops.makeBitInBus(*busNode, bit));
    }
    return made;
}
