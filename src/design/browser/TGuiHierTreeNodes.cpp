/*
 * Fills the tree level by level: libraries, cells, views, then the instances, ports, pins and nets
 * inside a view. Library set, library and cell nodes clear and rebuild their children, while view
 * and instance nodes add folders and then the non-leaf instances beside them. An instance node
 * works on its defining view but lists objects under its own scope, so its content is both the
 * source and the context. Ports, pins and nets go through GroupByBus, which gets its node makers
 * and bus lookups as callbacks. Item keys at the end pick the definition by direction.
 */
#include "design/browser/TGuiHierTreeNodes.h"

#include "app/toolframe/TDalContentCache.h"
#include "design/browser/BusGrouping.h"
#include "design/browser/ContentCasts.h"
#include "design/browser/TGuiHierTreeFolderNodes.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentCell.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPort.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/TDalContentView.h"

namespace {

const QString kPorts = QStringLiteral("Ports");
const QString kPins = QStringLiteral("Pins");
const QString kNets = QStringLiteral("Nets");
// AdoptInstances in the base class removes the child of this name by its own literal, so the two
// texts must stay equal.
const QString kCells = QStringLiteral("Cells");

// The folders of a view's listing below a port or pin folder: "Nets" when
// there are nets, "Cells" when an instance is a leaf.
template <class Node>
void AddNetAndCellFolders(Node& node, const TDalContentView& view,
                          const std::function<bool(TGuiHierTreeNode*)>& adopt) {
    // The caller hands in its Adopt because that member is protected and out of reach for a free
    // function. Folders are built with new instead of through a factory, so each needs its own
    // RefreshItemDef before it is added.
    if (view.GetNetCount() > 0) {
        auto* nets = new TGuiHierTreeNetFolderNode(FolderContent(kNets), &node);
        nets->RefreshItemDef();
        adopt(nets);
    }
    if (view.HasLeafInstance()) {
        auto* cells = new TGuiHierTreeInstanceFolderNode(FolderContent(kCells), &node);
        cells->RefreshItemDef();
        adopt(cells);
    }
}

} // namespace

bool IsLeafInstance(const TDalContentBase* instance) {
    const TDalContentInstance* object = AsInstance(instance);
    // Null or a content that is no instance counts as not being a leaf.
    return object != nullptr && (object->IsTechCell() || object->IsPrimitive());
}

QString DirectionKeyWord(int direction) {
    // Only 0 and 1 have words of their own; 2 and any other value, -1 included, give "bidir".
    switch (direction) {
    case 0:
        return QStringLiteral("input");
    case 1:
        return QStringLiteral("output");
    default:
        return QStringLiteral("bidir");
    }
}

bool TGuiHierTreeLibsetNode::CreateChildren() {
    // Cleared before the lookup, so a second call does not double the libraries, and a failed
    // lookup leaves the node empty instead of showing old ones.
    DeleteChildren();
    TDalContentLibset* root = GetRootContent();
    TDalContentArray<TDalContentLibrary> libraries;
    if (root == nullptr || !root->GetLibraries(libraries))
        return false;
    for (TDalContentLibrary* library : libraries)
        Adopt(CreateHierTreeLibraryNode(library, this));
    return true;
}

void TGuiHierTreeLibraryNode::RefreshItemDef() {
    TGuiHierTreeNode::RefreshItemDef();
    QString openState, displayState;
    GetStates(openState, displayState);
    // Comes after the base lookup so that the node ends up closed whatever open state that left;
    // the display state is carried over.
    SetStates(kClose, displayState);
}

bool TGuiHierTreeLibraryNode::CreateChildren() {
    DeleteChildren();
    // A content that is no library gives a null cast and ends like a failed lookup: no children
    // and false.
    auto* library = dynamic_cast<TDalContentLibrary*>(GetContent());
    TDalContentArray<TDalContentCell> cells;
    if (library == nullptr || !library->GetCells(cells))
        return false;
    for (TDalContentCell* cell : cells)
        Adopt(CreateHierTreeCellNode(cell, this));
    return true;
}

bool TGuiHierTreeCellNode::CreateChildren() {
    // Clearing is fine here because this kind makes no folders in Populate before this call;
    // folders would be lost with the rest.
    DeleteChildren();
    auto* cell = dynamic_cast<TDalContentCell*>(GetContent());
    TDalContentArray<TDalContentView> views;
    if (cell == nullptr || !cell->GetViews(views, false))
        return false;
    for (TDalContentView* view : views)
        Adopt(CreateHierTreeViewNode(view, this));
    return true;
}

// The tech cell property is read once, at construction, and is not read again when SetContent
// exchanges the content.
TGuiHierTreeViewNode::TGuiHierTreeViewNode(TDalContentBase* content, TGuiBrowserNode* parent)
    : TGuiHierTreeNode(content, parent),
      m_techCell(AsView(content) != nullptr && AsView(content)->IsTechCell()) {}

bool TGuiHierTreeViewNode::IsLeaf() const {
    const TDalContentView* view = AsView(GetContent());
    // Primitive is asked of the current content each time, unlike the stored tech cell flag.
    return m_techCell || (view != nullptr && view->IsPrimitive());
}

bool TGuiHierTreeViewNode::CreateFolders(TDalContentBase* content, bool leaf) {
    const TDalContentView* view = AsView(content);
    if (view == nullptr)
        return false;
    // Empty groups get no folder. A leaf view stops after this one: with 3 ports, 5 nets and no
    // leaf flag it may show "Ports" and "Nets", with the flag just "Ports".
    if (view->GetPortCount() > 0) {
        auto* ports = new TGuiHierTreePortFolderNode(FolderContent(kPorts), this);
        ports->RefreshItemDef();
        Adopt(ports);
    }
    if (leaf)
        return true;
    AddNetAndCellFolders(*this, *view, [this](TGuiHierTreeNode* node) { return Adopt(node); });
    return true;
}

bool TGuiHierTreeViewNode::CreateChildren() {
    // False asks for the instances that are not leaves; the leaves belong to the "Cells" folder
    // that CreateFolders adds.
    PopulateInstances(GetContent(), false);
    return false;
}

bool TGuiHierTreeViewNode::PopulateInstances(TDalContentBase* content, bool leafOnly) {
    return AdoptInstances(content, leafOnly);
}

bool TGuiHierTreeViewNode::PopulateInstancesOf(TDalContentBase* instance, bool leafOnly) {
    // The instance only leads to its defining view; the scope still comes from GetScopeInstance of
    // this node.
    return instance != nullptr && PopulateInstances(instance->GetDefiningView(), leafOnly);
}

bool TGuiHierTreeViewNode::PopulatePorts(TDalContentBase* content, int direction) {
    const TDalContentView* view = AsView(content);
    int cookie = 0;
    // Runs even without a view, so BeginFilter and EndFilter stay paired; the lists are then empty
    // and the result is still true.
    BeginFilter(content, cookie);
    TDalContentArray<TDalContentPort> ports;
    TDalContentArray<TDalContentPortBus> buses;
    if (view != nullptr) {
        view->GetPortsByDirection(ports, direction, false, true);
        view->GetPortBusesByDirection(buses, direction, false);
    }
    GroupByBus(*this, ports, buses, cookie,
               {
                   [this](TDalContentBase* bus) { return CreatePortBusNodeFor(bus, this); },
                   [](TGuiHierTreeNode& bus, TDalContentBase* bit) { return bus.CreatePortNode(bit); },
                   [this](TDalContentBase* bit) { return CreatePortNode(bit); },
                   [](const TDalContentBase* bit, QString& name) {
                       // The cast holds as long as the callback is given entries of the ports
                       // array.
                       return static_cast<const TDalContentPort*>(bit)->GetContainingBusName(name);
                   },
                   {},
               });
    EndFilter(cookie);
    return true;
}

bool TGuiHierTreeViewNode::PopulateNetsOf(TDalContentBase* content) {
    return content != nullptr && PopulateNets(content->GetDefiningView());
}

bool TGuiHierTreeViewNode::PopulateNets(TDalContentBase* content) {
    const TDalContentView* view = AsView(content);
    if (view == nullptr)
        return false;
    // The nets belong to the view, but under a scope instance they are fetched as that instance's
    // nets; with a null scope they are the view's own.
    const TDalContentInstance* scope = AsInstance(GetScopeInstance());
    TDalContentArray<TDalContentNet> nets;
    TDalContentArray<TDalContentNetBus> buses;
    view->GetNets(nets, scope, true);
    view->GetNetBuses(buses, scope);
    // Passes cookie 0 because no BeginFilter ran for nets, unlike ports and pins.
    return GroupByBus(*this, nets, buses, 0,
                      {
                          [this](TDalContentBase* bus) { return CreateNetBusNodeFor(bus, this); },
                          [](TGuiHierTreeNode& bus, TDalContentBase* bit) { return bus.CreateNetNode(bit); },
                          [this](TDalContentBase* bit) { return CreateNetNode(bit); },
                          [](const TDalContentBase* bit, QString& name) {
                              return static_cast<const TDalContentNet*>(bit)->GetBusBitBase(name);
                          },
                          [](const TDalContentBase* bit) -> TDalContentBase* {
                              // Nodes hold plain pointers, so a bus found from its bit has to
                              // outlive this call; it passes through KeepContent before it is
                              // handed out. Ports and pins leave this callback empty.
                              return KeepContent(static_cast<const TDalContentNet*>(bit)->FindNetBus());
                          },
                      });
}

// Takes the parent from the caller, where CreateNetBusNode always uses the node itself;
// PopulateNets passes this node.
TGuiHierTreeNode* TGuiHierTreeViewNode::CreateNetBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent) {
    return CreateHierTreeNetBusNode(bus, parent);
}

TGuiHierTreeNode* TGuiHierTreeViewNode::CreatePortBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent) {
    return CreateHierTreePortBusNode(bus, parent);
}

// The content must not be null, as its name is read at once; Made returns before construction for
// null. The cell content is owned here and released after its name is copied.
TGuiHierTreeInstNode::TGuiHierTreeInstNode(TDalContentBase* content, TGuiBrowserNode* parent)
    : TGuiHierTreeNode(content, parent), m_instanceName(content->GetName()) {
    if (const std::unique_ptr<TDalContentBase> cell = content->NewCellContent())
        m_cellName = cell->GetName();
    Relabel();
}

void TGuiHierTreeInstNode::Relabel() {
    // Instance "I3" of cell "nand2" is labelled "I3 (nand2)", and "I3" when no cell was found.
    // Both names go into one arg call, which replaces in a single pass, so a "%2" inside an
    // instance name stays as it is.
    SetName(m_cellName.isEmpty() ? m_instanceName
                                 : QStringLiteral("%1 (%2)").arg(m_instanceName, m_cellName));
}

QString TGuiHierTreeInstNode::GetPath(const QString& separator) const {
    const QString parentPath = GetParent() != nullptr ? GetParent()->GetPath(separator) : QString();
    // Uses the instance name and not the label, otherwise the cell in brackets would end up in the
    // path: "I3" below a path P gives "P/I3".
    return parentPath + separator + m_instanceName;
}

TDalContentBase* TGuiHierTreeInstNode::GetContextContent() const {
    // The context is what the instance is placed in, not the instance: a double click opens the
    // schematic of the nearest view or instance above. Without one, its own content is used.
    const TGuiHierTreeNode* scope = FindScopeNode();
    return scope != nullptr ? scope->GetContent() : GetContent();
}

bool TGuiHierTreeInstNode::IsNodeFor(const TDalContentBase* content) const {
    return content != nullptr && GetContent() != nullptr && content->Compare(GetContent(), false) == 0;
}

bool TGuiHierTreeInstNode::Rename(TDalContentBase* content, const QString& oldName) {
    if (content == nullptr)
        return false;
    // Compares the stored instance name, since GetName returns the label "I3 (nand2)" and would
    // not match an old name of "I3".
    if (m_instanceName.compare(oldName, Qt::CaseInsensitive) == 0 && GetContent() != nullptr &&
        content->Compare(GetContent(), false) == 0) {
        m_instanceName = content->GetName();
        Relabel();
        SetContent(content);
        return true;
    }
    // A renamed cell changes just the bracketed part: "I3 (nand2)" becomes "I3 (nor2)". The
    // content stays, because it is the instance and not the cell.
    if (m_cellName.compare(oldName, Qt::CaseInsensitive) == 0 && content->IsCell()) {
        m_cellName = content->GetName();
        Relabel();
        return true;
    }
    for (TGuiBrowserNode* child : GetChildren())
        if (auto* node = dynamic_cast<TGuiHierTreeNode*>(child))
            node->Rename(content, oldName);
    // Unlike the base class, returns true after asking the children, so the result does not tell
    // whether a name changed.
    return true;
}

bool TGuiHierTreeInstNode::IsLeaf() const {
    return IsLeafInstance(GetContent());
}

bool TGuiHierTreeInstNode::CreateFolders(TDalContentBase* content, bool leaf) {
    // An instance has no ports of its own to count; its defining view decides which folders
    // appear. Without that view there are none.
    const TDalContentView* view = content != nullptr ? AsView(content->GetDefiningView()) : nullptr;
    if (view == nullptr)
        return false;
    if (view->GetPortCount() > 0) {
        // The folder is called "Pins" though ports were counted: a port of the view is seen as a
        // pin on the instance.
        auto* pins = new TGuiHierTreePinFolderNode(FolderContent(kPins), this);
        pins->RefreshItemDef();
        Adopt(pins);
    }
    if (leaf)
        return true;
    AddNetAndCellFolders(*this, *view, [this](TGuiHierTreeNode* node) { return Adopt(node); });
    return true;
}

bool TGuiHierTreeInstNode::CreateChildren() {
    return PopulateSubInstances(GetContent(), false);
}

bool TGuiHierTreeInstNode::PopulatePins(TDalContentBase* content, int direction) {
    const TDalContentInstance* instance = AsInstance(content);
    int cookie = 0;
    BeginFilter(content, cookie);
    TDalContentArray<TDalContentPin> pins;
    TDalContentArray<TDalContentPinBus> buses;
    if (instance != nullptr) {
        // Pins are asked of the instance itself, so no defining view is needed here. Another kind
        // of content leaves both lists empty, and the filter calls still pair up.
        instance->GetPinsMatching(pins, direction, false, true);
        instance->GetPinBusesMatching(buses, direction, false);
    }
    const bool made =
        GroupByBus(*this, pins, buses, cookie,
                   {
                       [this](TDalContentBase* bus) { return CreatePinBusNodeFor(bus, this); },
                       [](TGuiHierTreeNode& bus, TDalContentBase* bit) { return bus.CreatePinNode(bit); },
                       [this](TDalContentBase* bit) { return CreatePinNode(bit); },
                       [](const TDalContentBase* bit, QString& name) {
                           return static_cast<const TDalContentPin*>(bit)->IsInBus(&name);
                       },
                       {},
                   });
    EndFilter(cookie);
    return made;
}

TGuiHierTreeNode* TGuiHierTreeInstNode::CreatePinBusNodeFor(TDalContentBase* bus, TGuiBrowserNode* parent) {
    return CreateHierTreePinBusNode(bus, parent);
}

bool TGuiHierTreeInstNode::PopulateSubInstances(TDalContentBase* content, bool leafOnly) {
    const TDalContentView* view = content != nullptr ? AsView(content->GetDefiningView()) : nullptr;
    if (view == nullptr)
        return false;
    TDalContentArray<TDalContentInstance> instances;
    // The instance is itself the scope of what lies inside it, where AdoptInstances takes the
    // scope from GetScopeInstance.
    view->GetInstancesByLeaf(instances, AsInstance(content), leafOnly);
    bool added = false;
    for (TDalContentInstance* instance : instances)
        if (AcceptContent(instance, 0))
            added = Adopt(CreateInstNode(instance)) || added;
    return added;
}

QString TGuiHierTreePinNode::GetItemKey() const {
    const auto* pin = dynamic_cast<const TDalContentPin*>(GetContent());
    // Starts at 2 so that a content that is no pin gets "Pin bidir"; direction 0 gives "Pin
    // input".
    int direction = 2;
    if (pin != nullptr)
        pin->GetDirection(direction);
    return QStringLiteral("Pin ") + DirectionKeyWord(direction);
}

QString TGuiHierTreePortNode::GetItemKey() const {
    const auto* port = dynamic_cast<const TDalContentPort*>(GetContent());
    // A content that is no port has an empty key, which also makes CreateChild refuse; a pin node
    // falls back to "bidir" instead.
    if (port == nullptr)
        return QString();
    // Tested before the direction, so a clock port with direction 0 gets "Port clock" and not
    // "Port input".
    if (port->HasClockAttribute())
        return QStringLiteral("Port clock");
    int direction = 2;
    port->GetDirection(direction);
    return QStringLiteral("Port ") + DirectionKeyWord(direction);
}
