/*
 * Builds the constraint trees one level at a time. A new node has no children; its Populate adds
 * ports, pins or nets of the wanted kind, then the instances of user views, and announces them
 * together at the end. Instance nodes repeat this below themselves, carrying the same direction
 * and object type down. The clock variants reuse the port nodes but turn the filter round and
 * change the item definition. The Create functions at the end are the way nodes are made here.
 */
#include "constraints/tree/TCnsTreeNodes.h"

#include "design/browser/ContentCasts.h"
#include "design/browser/TGuiTreeItemDefTable.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPort.h"
#include "design/content/TDalContentView.h"

namespace {

template <class Node, class... Extra>
Node* Made(TDalContentBase* content, TGuiBrowserNode* parent, Extra... extra) {
    // Null content gives a null node, so callers can pass on a failed lookup without a check of
    // their own.
    if (content == nullptr)
        return nullptr;
    auto* node = new Node(content, extra..., parent);
    // Called on the finished node and not in a constructor, where a virtual call would miss the
    // override of a derived class.
    node->RefreshItemDef();
    return node;
}

// The bus kinds take the parent before their extra arguments.
template <class Node, class... Extra>
Node* MadeBus(TDalContentBase* content, TGuiBrowserNode* parent, Extra... extra) {
    if (content == nullptr)
        return nullptr;
    auto* node = new Node(content, parent, extra...);
    node->RefreshItemDef();
    return node;
}

bool IsClockPort(const TDalContentBase* content) {
    const auto* port = dynamic_cast<const TDalContentPort*>(content);
    // Null content and content that is not a port both fail the cast and count as no clock.
    return port != nullptr && port->HasClockAttribute();
}

void SetClockItemDef(TGuiBrowserNode& node) {
    TGuiTreeItemDefTable* table = TGuiTreeItemDefTable::GetTreeItemDefTable();
    // If the table or the entry is missing, the node keeps the definition it already had.
    if (TGuiTreeItemDef* definition =
            table != nullptr ? table->FindItemDef(QStringLiteral("port clock")) : nullptr)
        node.SetItemDef(definition);
}

// The instances of user views under the scope, each a child of the node.
template <class Parent>
bool AdoptUserInstances(Parent& node, TDalContentBase* content, TDalContentBase* scope, int direction,
                        int objectType) {
    const TDalContentView* view = AsView(content);
    if (view == nullptr)
        return false;
    TDalContentArray<TDalContentInstance> instances;
    // A null scope asks for the instances of the view itself; an instance as scope asks for those
    // below it.
    if (!view->GetInstances(instances, AsInstance(scope), true))
        return false;
    // Instances of views that are not user views, such as library cells, get no node. The false
    // given to AddChild goes with the single NotifyChildrenInserted call that ends Populate.
    for (TDalContentInstance* instance : instances)
        if (instance->IsUserView())
            node.AddChild(CreateCnsInstNode(instance, direction, objectType, &node), false);
    return true;
}

} // namespace

TCnsViewNode::TCnsViewNode(TDalContentBase* view, int direction, int objectType, TGuiBrowserNode* parent)
    : TGuiHierTreeViewNode(view, parent), m_direction(direction), m_objectType(objectType) {}

// A view with no ports or nets of the kind still lists its instances.
bool TCnsViewNode::Populate() {
    TDalContentBase* view = GetContent();
    if (AsView(view) == nullptr)
        return false;
    if (m_objectType == kCnsPorts) {
        // Two passes: the page's own direction, then direction 2. For the Input page's direction 0
        // this lists 0 and then 2. The results are ignored so that a view without such ports goes
        // on to its instances.
        PopulatePorts(view, m_direction);
        PopulatePorts(view, 2);
    } else if (m_objectType == kCnsNets) {
        PopulateNets(view);
    }
    if (!AddInstanceNodes(view))
        return false;
    NotifyChildrenInserted();
    return true;
}

void TCnsViewNode::BeginFilter(const TDalContentBase* content, int& cookie) {
    // The cookie carries the decision to AcceptContent: 1 turns the clock filter on for a view, 0
    // lets everything through.
    cookie = content != nullptr && content->IsView() ? 1 : 0;
}

bool TCnsViewNode::AcceptContent(const TDalContentBase* content, int cookie) {
    // With cookie 1 a clock port is refused, while other ports and content that is not a port
    // pass.
    return cookie == 0 || content == nullptr || !content->IsPort() || !IsClockPort(content);
}

TGuiHierTreeNode* TCnsViewNode::CreateNetBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent) {
    return CreateCnsNetBusNode(bus, parent);
}

TGuiHierTreeNode* TCnsViewNode::CreatePortBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent) {
    return CreateCnsPortBusNode(bus, parent);
}

TGuiHierTreeNode* TCnsViewNode::CreatePinBusNode(TDalContentBase* bus) {
    return CreateCnsPinBusNode(bus, this);
}

bool TCnsViewNode::ShowContextMenu(const QPoint&, TGuiBrowserCtrl*) {
    return true;
}

bool TCnsViewNode::AddInstanceNodes(TDalContentBase* view) {
    return AdoptUserInstances(*this, view, nullptr, m_direction, m_objectType);
}

TCnsClockNode::TCnsClockNode(TDalContentBase* view, TGuiBrowserNode* parent)
    : TCnsViewNode(view, 0, kCnsPorts, parent) {}

bool TCnsClockNode::Populate() {
    TDalContentBase* view = GetContent();
    // Unlike the base class, this makes one pass with direction 0, adds no instances, and treats a
    // failed port listing as its own failure.
    if (AsView(view) == nullptr || !PopulatePorts(view, 0))
        return false;
    NotifyChildrenInserted();
    return true;
}

void TCnsClockNode::BeginFilter(const TDalContentBase*, int& cookie) {
    // The filter is on whatever the content is, so this tree never lists ordinary ports.
    cookie = 1;
}

bool TCnsClockNode::AcceptContent(const TDalContentBase* content, int cookie) {
    // The reverse of the base test: for a port with the clock attribute and cookie 1, the base
    // answers false and this answers true.
    return cookie == 0 || content == nullptr || !content->IsPort() || IsClockPort(content);
}

TGuiHierTreeNode* TCnsClockNode::CreatePortNode(TDalContentBase* port) {
    // Without this override the ports would be plain port nodes and lack the clock definition.
    return CreateCnsClockPortNode(port, this);
}

TGuiHierTreeNode* TCnsClockNode::CreatePortBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent) {
    return CreateCnsClockBusNode(bus, parent);
}

TGuiHierTreeNode* TCnsClockNode::CreateClockBusNode(TDalContentBase* bus, TGuiBrowserNode* parent,
                                                    int direction) {
    return CreateCnsClockBusNode(bus, parent, direction);
}

TCnsInstNode::TCnsInstNode(TDalContentBase* instance, int direction, int objectType, TGuiBrowserNode* parent)
    : TGuiHierTreeInstNode(instance, parent), m_direction(direction), m_objectType(objectType) {}

// An instance without pins or nets of the kind still lists its sub-instances.
bool TCnsInstNode::Populate() {
    TDalContentBase* instance = GetContent();
    if (instance == nullptr)
        return false;
    if (m_objectType == kCnsPorts) {
        // Pins follow the same two passes as the ports of a view, again without regard to the
        // results.
        PopulatePins(instance, m_direction);
        PopulatePins(instance, 2);
    } else if (m_objectType == kCnsNets && !AddNetNodesOf(instance)) {
        return false;
    }
    if (!AddInstanceNodesOf(instance))
        return false;
    NotifyChildrenInserted();
    return true;
}

bool TCnsInstNode::ShowContextMenu(const QPoint&, TGuiBrowserCtrl*) {
    return false;
}

bool TCnsInstNode::AddInstanceNodesOf(TDalContentBase* instance) {
    // What lies inside an instance is described by its defining view; the instance goes along as
    // scope to tell it from other uses of that view.
    return AddInstanceNodes(instance->GetDefiningView(), instance);
}

bool TCnsInstNode::AddInstanceNodes(TDalContentBase* view, TDalContentBase* scope) {
    // The result is dropped on purpose: an instance without a usable view is a leaf, not an error.
    AdoptUserInstances(*this, view, scope, m_direction, m_objectType);
    return true;
}

bool TCnsInstNode::AddNetNodesOf(TDalContentBase* instance) {
    return AddNetNodes(instance->GetDefiningView(), instance);
}

bool TCnsInstNode::AddNetNodes(TDalContentBase* content, TDalContentBase* scope) {
    const TDalContentView* view = AsView(content);
    // No view means no nets to list, which still counts as success so that Populate can go on.
    if (view == nullptr)
        return true;
    TDalContentArray<TDalContentNet> nets;
    // The false leaves out nets that are bits of a bus. An eight-bit bus thus gives one bus node
    // from the second list and not eight more net nodes beside it.
    view->GetNets(nets, AsInstance(scope), false);
    for (TDalContentNet* net : nets)
        AddChild(CreateHierTreeNetNode(net, this), false);
    // The bits left out above show below their bus.
    TDalContentArray<TDalContentNetBus> buses;
    view->GetNetBuses(buses, AsInstance(scope));
    for (TDalContentNetBus* bus : buses)
        AddChild(CreateCnsNetBusNode(bus, this), false);
    return true;
}

bool TCnsPortNode::ShowContextMenu(const QPoint&, TGuiBrowserCtrl*) {
    return true;
}

void TCnsClockPortNode::RefreshItemDef() {
    // The base goes first because it sets a definition of its own, which would otherwise replace
    // the clock one.
    TCnsPortNode::RefreshItemDef();
    SetClockItemDef(*this);
}

TGuiHierTreeNode* TCnsPortBusNode::CreatePortNode(TDalContentBase* port) {
    // Bits opened below a bus become the same kind of node as single ports, so a page can treat
    // both alike.
    return CreateCnsPortNode(port, this);
}

void TCnsClockBusNode::RefreshItemDef() {
    TCnsPortBusNode::RefreshItemDef();
    SetClockItemDef(*this);
}

TGuiHierTreeNode* TCnsClockBusNode::CreatePortNode(TDalContentBase* port) {
    // Keeps the clock definition on the bits as well as on the bus.
    return CreateCnsClockPortNode(port, this);
}

TCnsViewNode* CreateCnsViewNode(TDalContentBase* view, int direction, int objectType,
                                TGuiBrowserNode* parent) {
    // Made puts the extra arguments between content and parent, which is the order of the view and
    // instance constructors.
    return Made<TCnsViewNode>(view, parent, direction, objectType);
}

TCnsClockNode* CreateCnsClockNode(TDalContentBase* view, TGuiBrowserNode* parent) {
    return Made<TCnsClockNode>(view, parent);
}

TCnsInstNode* CreateCnsInstNode(TDalContentBase* instance, int direction, int objectType,
                                TGuiBrowserNode* parent) {
    return Made<TCnsInstNode>(instance, parent, direction, objectType);
}

TCnsPortNode* CreateCnsPortNode(TDalContentBase* port, TGuiBrowserNode* parent) {
    // A port is no bus, but its constructor also takes the parent straight after the content, so
    // MadeBus fits.
    return MadeBus<TCnsPortNode>(port, parent);
}

TCnsClockPortNode* CreateCnsClockPortNode(TDalContentBase* port, TGuiBrowserNode* parent) {
    return MadeBus<TCnsClockPortNode>(port, parent);
}

TCnsPortBusNode* CreateCnsPortBusNode(TDalContentBase* bus, TGuiBrowserNode* parent) {
    // A plain port bus gets a fixed -1 where the clock bus hands on its caller's direction.
    return MadeBus<TCnsPortBusNode>(bus, parent, -1);
}

TCnsClockBusNode* CreateCnsClockBusNode(TDalContentBase* bus, TGuiBrowserNode* parent, int direction) {
    return MadeBus<TCnsClockBusNode>(bus, parent, direction);
}

TCnsPinBusNode* CreateCnsPinBusNode(TDalContentBase* bus, TGuiBrowserNode* parent) {
    return MadeBus<TCnsPinBusNode>(bus, parent);
}

TCnsNetBusNode* CreateCnsNetBusNode(TDalContentBase* bus, TGuiBrowserNode* parent) {
    return MadeBus<TCnsNetBusNode>(bus, parent);
}
