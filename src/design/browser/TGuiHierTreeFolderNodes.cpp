/*
 * Fills the folders and buses of the hierarchy tree with child nodes. A folder stands for no
 * design object: it finds the nearest instance or view above it, asks that for nets, ports, pins
 * or instances, drops what AcceptContent refuses and adopts a node for each of the rest. Questions
 * about containment and path go on to the parent. Port and pin folders with a negative direction
 * hold subfolders for directions 0 to 2 instead of a list, and bus nodes make their children from
 * the members of the bus.
 */
#include "design/browser/TGuiHierTreeFolderNodes.h"

#include "app/toolframe/TDalContentCache.h"
#include "design/browser/ContentCasts.h"
#include "design/browser/TGuiTreeItemDefTable.h"
#include "design/content/BusNames.h"
#include "design/content/TDalContentFolder.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPort.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/TDalContentView.h"

#include <map>

namespace {

// The direction is the number given to the port and pin queries, and it also picks the word in
// TGuiHierTreePinFolderNode::GetItemKey, so the two must stay in step.
struct DirectionFolder {
    int direction;
    const char* name;
};
const DirectionFolder kDirectionFolders[] = {{0, "Inputs"}, {1, "Outputs"}, {2, "InOuts"}};

TGuiTreeItemDef* FindDefinition(const QString& key) {
    TGuiTreeItemDefTable* table = TGuiTreeItemDefTable::GetTreeItemDefTable();
    return table != nullptr ? table->FindItemDef(key) : nullptr;
}

// The direction subfolders of an all-directions folder, each filled at once;
// the empty ones go again.
template <class Folder> void AddDirectionFolders(Folder& parent) {
    // A folder has to be filled before it is known to be empty. For an instance with input pins
    // only, Inputs stays while Outputs and InOuts are made and removed again. The subfolders have
    // a direction of 0 or more, so they list contents and this goes no deeper than one level.
    for (const DirectionFolder& entry : kDirectionFolders) {
        const QString name = QString::fromLatin1(entry.name);
        auto* folder = new Folder(FolderContent(name), &parent, entry.direction);
        folder->RefreshItemDef();
        parent.AddChild(folder, false);
        folder->CreateChildren();
        if (!folder->HasChildren())
            parent.RemoveChildNamed(name);
    }
}

} // namespace

// Gives one content per name, made at the first request and kept until the program ends; callers
// do not own it. Folders of the same name anywhere in the trees share it, so it cannot tell two
// Inputs folders apart.
TDalContentBase* FolderContent(const QString& name) {
    static std::map<QString, std::unique_ptr<TDalContentFolder>> folders;
    std::unique_ptr<TDalContentFolder>& folder = folders[name];
    if (!folder)
        folder = std::make_unique<TDalContentFolder>(name);
    return folder.get();
}

// The folder is transparent here: its parent answers, and a folder without a parent contains
// nothing.
bool TGuiHierTreeFolderNode::ContainsNode(const TGuiBrowserNode* node) const {
    return GetParent() != nullptr && GetParent()->ContainsNode(node);
}

bool TGuiHierTreeFolderNode::IsContainedInNode(const TGuiBrowserNode* node) const {
    return GetParent() != nullptr && GetParent()->IsContainedInNode(node);
}

// A folder adds no part of its own, so nodes in different folders of one parent build on the same
// path.
QString TGuiHierTreeFolderNode::GetPath(const QString& separator) const {
    return GetParent() != nullptr ? GetParent()->GetPath(separator) : QString();
}

void TGuiHierTreeFolderNode::RefreshItemDef() {
    TGuiTreeItemDef* definition = FindDefinition(GetItemKey());
    // A key without a definition of its own falls back to the general "Folder" one.
    SetItemDef(definition != nullptr ? definition : FindDefinition(QStringLiteral("Folder")));
    // The states are read first because SetStates takes both: the folder is closed while its
    // display state is kept.
    QString openState, displayState;
    GetStates(openState, displayState);
    SetStates(kClose, displayState);
}

// Gives the content the folder belongs to, not the folder's own. Nested folders pass the question
// up, so Inputs within a port folder of a view arrives at the view.
TDalContentBase* TGuiHierTreeFolderNode::GetContent() const {
    auto* parent = dynamic_cast<TGuiHierTreeNode*>(GetParent());
    return parent != nullptr ? parent->GetContent() : nullptr;
}

bool TGuiHierTreeFolderNode::ContainsContent(const TDalContentBase* content) const {
    auto* parent = dynamic_cast<TGuiHierTreeNode*>(GetParent());
    return parent != nullptr && parent->ContainsContent(content);
}

bool TGuiHierTreeFolderNode::IsContainedIn(const TDalContentBase* content) const {
    auto* parent = dynamic_cast<TGuiHierTreeNode*>(GetParent());
    return parent != nullptr && parent->IsContainedIn(content);
}

TDalContentBase* TGuiHierTreeFolderNode::GetContextContent() const {
    const TGuiHierTreeNode* scope = FindScopeNode();
    return scope != nullptr ? scope->GetContent() : nullptr;
}

// Looks at the direct parent alone, so a folder inside another folder gives null even below an
// instance.
TDalContentBase* TGuiHierTreeFolderNode::GetScopeInstance() const {
    auto* parent = dynamic_cast<TGuiHierTreeInstNode*>(GetParent());
    return parent != nullptr ? parent->GetContent() : nullptr;
}

bool TGuiHierTreeInstanceFolderNode::CreateChildren() {
    // The instance is tried first because a node below an instance can also have a view further
    // up, and that view's instances would be the wrong level.
    if (const TGuiHierTreeNode* inst = FindInstNodeAncestor())
        return PopulateInstancesOf(inst->GetContent(), true);
    if (const TGuiHierTreeNode* view = FindViewNodeAncestor())
        return PopulateInstances(view->GetContent(), true);
    return false;
}

bool TGuiHierTreeInstanceFolderNode::ContainsContent(const TDalContentBase* content) const {
    // The kind is tested before the parent is asked, since the parent also holds contents that
    // belong in other folders. The net, port and pin folders do the same.
    return content != nullptr && content->IsInstance() && TGuiHierTreeFolderNode::ContainsContent(content);
}

bool TGuiHierTreeInstanceFolderNode::PopulateInstances(TDalContentBase* content, bool leafOnly) {
    return AdoptInstances(content, leafOnly);
}

bool TGuiHierTreeInstanceFolderNode::PopulateInstancesOf(TDalContentBase* instance, bool leafOnly) {
    // An instance holds no instances itself; they come from the view that defines it.
    return instance != nullptr && PopulateInstances(instance->GetDefiningView(), leafOnly);
}

bool TGuiHierTreeNetFolderNode::CreateChildren() {
    const TGuiHierTreeNode* view = FindViewNodeAncestor();
    if (view == nullptr)
        return false;
    // Below an instance the nets come from its defining view, with the instance as their scope.
    // Directly below a view there is no scope. A view must stand above in both cases.
    if (const TGuiHierTreeNode* inst = FindInstNodeAncestor()) {
        TDalContentBase* definition = inst->GetContent()->GetDefiningView();
        return definition != nullptr && PopulateFolderNets(definition, inst->GetContent());
    }
    return PopulateFolderNets(view->GetContent(), nullptr);
}

bool TGuiHierTreeNetFolderNode::ContainsContent(const TDalContentBase* content) const {
    return content != nullptr && content->IsNet() && TGuiHierTreeFolderNode::ContainsContent(content);
}

namespace {

// The bits of one bus base among a view's nets, in the order met.
struct BitGroup {
    // Keeps the spelling of the first bit met, which also becomes the name of a bus made from the
    // bits.
    QString base;
    TDalContentArray<TDalContentNet> bits;
    // Runs parallel to bits: entry i is the index of bit i, so both are always extended together.
    QList<int> indexes;
};

// The bus of a group as FindNetBus gives it for each of its bits: the net
// bus behind the view's port bus of that base, else the bits as a bus.
TDalContentBase* BusOfGroup(const TDalContentView& view, const BitGroup& group,
                            const TDalContentInstance* scope) {
    // A port bus of this base settles the matter: its net bus is the answer even if that is null,
    // and no bus is then made from the bits.
    if (const TDalContentPortBus* portBus = view.FindPortBus(group.base, false))
        return KeepContent(portBus->GetNetBus(scope));
    return KeepContent(TDalContentNetBus::Create(FormatBitBusName(group.base, group.indexes), group.bits,
                                                 group.indexes, scope));
}

} // namespace

// Adds plain nets first, then bits left without a bus, then buses. The result is true once the
// view has given its nets, even if the filter refused them all; port and pin folders instead
// report whether a node was added.
bool TGuiHierTreeNetFolderNode::PopulateFolderNets(TDalContentBase* content, TDalContentBase* scopeContent) {
    const TDalContentView* view = AsView(content);
    const TDalContentInstance* scope = AsInstance(scopeContent);
    TDalContentArray<TDalContentNet> nets;
    if (view == nullptr || !view->GetNets(nets, scope, true))
        return false;
    // One pass groups the bits by base (letter case ignored): each bus is
    // made once, not once per bit.
    std::vector<BitGroup> groups;
    // Bits of one base nearly always share its spelling: the letter case is
    // folded once per spelling, not once per bit.
    QHash<QString, size_t> groupOfSpelling;
    // Both maps hold positions in groups, not pointers, because adding a group may move the others
    // in memory.
    QHash<QString, size_t> groupOfBase;
    for (TDalContentNet* net : nets) {
        // The filter meets single bits before they are grouped, so a refused bit is also missing
        // from a bus made from its group.
        if (!AcceptContent(net, 0))
            continue;
        QString base;
        int index = 0;
        if (!ParseBusBitName(net->GetName(), base, index)) {
            Adopt(CreateHierTreeNetNode(net, this));
            continue;
        }
        // With bases "Data" and then "data", the first makes group 0 under the key "data". The
        // second is a new spelling, finds that key and is also sent to group 0; later bits of
        // either spelling skip the folding.
        auto spelling = groupOfSpelling.constFind(base);
        if (spelling == groupOfSpelling.constEnd()) {
            const QString key = base.toLower();
            if (!groupOfBase.contains(key)) {
                // The size is taken before push_back, so it is the position the new group is about
                // to get.
                groupOfBase.insert(key, groups.size());
                groups.push_back({base, {}, {}});
            }
            spelling = groupOfSpelling.insert(base, groupOfBase.value(key));
        }
        // The reference is good until the next group is added, so it is not kept beyond this turn
        // of the loop.
        BitGroup& group = groups[*spelling];
        group.bits.Add(net);
        group.indexes.append(index);
    }
    TDalContentArray<> buses;
    for (const BitGroup& group : groups) {
        // Each base gives a bus of its own.
        if (TDalContentBase* bus = BusOfGroup(*view, group, scope)) {
            buses.Add(bus);
            continue;
        }
        // A bit whose bus cannot be made shows by itself.
        for (TDalContentNet* net : group.bits)
            Adopt(CreateHierTreeNetNode(net, this));
    }
    // The filter is asked again for the bus as a whole, since accepted bits do not mean an
    // accepted bus.
    for (TDalContentBase* bus : buses)
        if (AcceptContent(bus, 0))
            Adopt(CreateHierTreeNetBusNode(bus, this));
    return true;
}

// For all directions the subfolders are made here and CreateChildren adds nothing; the pin folder
// makes its own in CreateChildren. The result tells whether this folder is of that kind.
bool TGuiHierTreePortFolderNode::CreateFolders(TDalContentBase*, bool) {
    if (m_direction < 0)
        AddDirectionFolders(*this);
    return m_direction < 0;
}

bool TGuiHierTreePortFolderNode::CreateChildren() {
    const TGuiHierTreeNode* view = FindViewNodeAncestor();
    if (view == nullptr)
        return false;
    // An all-directions folder reports true without listing ports, as these belong in its
    // subfolders.
    return m_direction < 0 || PopulateFolderPorts(view->GetContent());
}

bool TGuiHierTreePortFolderNode::ContainsContent(const TDalContentBase* content) const {
    return content != nullptr && content->IsPort() && TGuiHierTreeFolderNode::ContainsContent(content);
}

bool TGuiHierTreePortFolderNode::PopulateFolderPorts(TDalContentBase* content) {
    const TDalContentView* view = AsView(content);
    TDalContentArray<TDalContentPort> ports;
    TDalContentArray<TDalContentPortBus> buses;
    // Both queries run before a node is added, so if either fails the folder gets neither ports
    // nor buses.
    if (view == nullptr || !view->GetPortsByDirection(ports, m_direction, false, false) ||
        !view->GetPortBusesByDirection(buses, m_direction, false))
        return false;
    bool added = false;
    // Adopt stands left of the "or" so that it runs for each accepted port. The other way round,
    // the first success would keep the later ports out of the tree.
    for (TDalContentPort* port : ports)
        if (AcceptContent(port, 0))
            added = Adopt(CreateHierTreePortNode(port, this)) || added;
    for (TDalContentPortBus* bus : buses)
        if (AcceptContent(bus, 0))
            added = Adopt(CreateHierTreePortBusNode(bus, this)) || added;
    return added;
}

// Direction 0 gives "Pin in Folder", 2 gives "Pin inout Folder", and a value outside 0 to 2 gives
// plain "Pin Folder". RefreshItemDef looks the definition up by this key, so the spaces count.
QString TGuiHierTreePinFolderNode::GetItemKey() const {
    static const char* const words[] = {"in ", "out ", "inout "};
    const QString word =
        m_direction >= 0 && m_direction <= 2 ? QString::fromLatin1(words[m_direction]) : QString();
    return QStringLiteral("Pin ") + word + QStringLiteral("Folder");
}

bool TGuiHierTreePinFolderNode::CreateChildren() {
    const TGuiHierTreeNode* inst = FindInstNodeAncestor();
    if (inst == nullptr)
        return false;
    if (m_direction >= 0)
        return PopulateFolderPins(inst->GetContent());
    // The result speaks of pins listed by this folder itself, so it is false here even when
    // subfolders remain.
    AddDirectionFolders(*this);
    return false;
}

bool TGuiHierTreePinFolderNode::ContainsContent(const TDalContentBase* content) const {
    return content != nullptr && content->IsPin() && TGuiHierTreeFolderNode::ContainsContent(content);
}

bool TGuiHierTreePinFolderNode::PopulateFolderPins(TDalContentBase* content) {
    const TDalContentInstance* instance = AsInstance(content);
    TDalContentArray<TDalContentPin> pins;
    TDalContentArray<TDalContentPinBus> buses;
    if (instance == nullptr || !instance->GetPinsMatching(pins, m_direction, false, false) ||
        !instance->GetPinBusesMatching(buses, m_direction, false))
        return false;
    // Counts pins and buses alike: one adopted node of either kind makes the result true.
    bool added = false;
    for (TDalContentPin* pin : pins)
        if (AcceptContent(pin, 0))
            added = Adopt(CreateHierTreePinNode(pin, this)) || added;
    for (TDalContentPinBus* bus : buses)
        if (AcceptContent(bus, 0))
            added = Adopt(CreateHierTreePinBusNode(bus, this)) || added;
    return added;
}

namespace {

// The members in order, each through the bus node's creation operation;
// whether the last one gave a node.
template <class Member>
bool AdoptMembers(TGuiHierTreeNode& bus, const TDalContentArray<Member>& members,
                  TGuiHierTreeNode* (TGuiHierTreeNode::*make)(TDalContentBase*)) {
    bool made = false;
    for (Member* member : members) {
        // A member without a node is passed over and the loop goes on. The flag is set anew each
        // time: if the first member gives a node and the second does not, the result is false
        // though one child was added. No members also give false.
        TGuiHierTreeNode* node = (bus.*make)(member);
        made = node != nullptr && bus.AddChild(node, false);
    }
    return made;
}

// The definition of a direction ("port input" ...) stored with a bus node.
QString DirectionKey(int direction) {
    // Pin buses use these keys too, so pin and port buses of one direction share a definition.
    return QStringLiteral("port ") + DirectionKeyWord(direction);
}

} // namespace

bool TGuiHierTreeNetBusNode::PopulateMembers(TDalContentBase* content) {
    const auto* bus = dynamic_cast<const TDalContentNetBus*>(content);
    TDalContentArray<TDalContentNet> nets;
    return bus != nullptr && bus->GetMemberNets(nets) &&
           AdoptMembers(*this, nets, &TGuiHierTreeNode::CreateNetNode);
}

bool TGuiHierTreeNetBusNode::ContainsContent(const TDalContentBase* content) const {
    const auto* bus = dynamic_cast<const TDalContentNetBus*>(GetOwnContent());
    const auto* net = dynamic_cast<const TDalContentNet*>(content);
    // A content that is not a net fails the cast above and gives false. A net must be a member of
    // this bus and also pass the base class's test.
    return net != nullptr && bus != nullptr && bus->HasMember(net) &&
           TGuiHierTreeBusNode::ContainsContent(content);
}

TGuiHierTreePinBusNode::TGuiHierTreePinBusNode(TDalContentBase* content, TGuiBrowserNode* parent)
    : TGuiHierTreeBusNode(content, parent) {
    const auto* bus = dynamic_cast<const TDalContentPinBus*>(content);
    // Stays 0 when the content is not a pin bus, so the node still gets a key.
    int direction = 0;
    if (bus != nullptr)
        bus->GetDirection(direction);
    SetItemKeyField(DirectionKey(direction));
    SetItemDef(FindDefinition(GetItemKeyField()));
}

bool TGuiHierTreePinBusNode::PopulateMembers(TDalContentBase* content) {
    const auto* bus = dynamic_cast<const TDalContentPinBus*>(content);
    TDalContentArray<TDalContentPin> pins;
    return bus != nullptr && bus->GetMemberPins(pins) &&
           AdoptMembers(*this, pins, &TGuiHierTreeNode::CreatePinNode);
}

TGuiHierTreePortBusNode::TGuiHierTreePortBusNode(TDalContentBase* content, TGuiBrowserNode* parent,
                                                 int direction)
    : TGuiHierTreeBusNode(content, parent), m_direction(direction) {
    // A direction given by the caller wins; a negative one has the bus asked, with 0 for content
    // that is not a port bus. Given -1 and a bus of direction 1, the key is that of 1 while
    // m_direction stays -1.
    int keyDirection = direction;
    if (direction < 0) {
        keyDirection = 0;
        if (const auto* bus = dynamic_cast<const TDalContentPortBus*>(content))
            bus->GetDirection(keyDirection);
    }
    SetItemKeyField(DirectionKey(keyDirection));
    SetItemDef(FindDefinition(GetItemKeyField()));
}

bool TGuiHierTreePortBusNode::PopulateMembers(TDalContentBase* content) {
    const auto* bus = dynamic_cast<const TDalContentPortBus*>(content);
    TDalContentArray<TDalContentPort> ports;
    // Members are adopted only after the bus has delivered its ports; content of another type
    // gives false and adds nothing.
    return bus != nullptr && bus->GetMemberPorts(ports) &&
           AdoptMembers(*this, ports, &TGuiHierTreeNode::CreatePortNode);
}
