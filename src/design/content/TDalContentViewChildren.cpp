// The view's children: look-ups by name and the enumerations of its
// instances, nets, ports and port buses.

#include "app/toolframe/DalContentNames.h"
#include "design/content/BusNames.h"
#include "design/content/EngineWalk.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/TDalContentView.h"
#include "engine/api/hier.h"

#include <QList>

namespace {

// The function is read from the view the instance instantiates. Codes 0 and 1 are the constants
// that GetInstances leaves out unless all are asked for.
bool IsConstantSource(void* instance) {
    const int function = hier_view_get_fcn(hier_inst_get_defining_view(instance));
    return function == 0 || function == 1;
}

// A technology cell or a primitive defines it (the engine's flags in their low byte).
bool IsLeafEngineInstance(void* instance) {
    // An instance without a definition is not a leaf, so GetInstancesByLeaf lists it under leaf
    // FALSE.
    void* definition = hier_inst_get_defining_view(instance);
    return definition != nullptr &&
           ((hier_view_is_tech_cell(definition) & 0xFF) != 0 || (hier_view_is_prim(definition) & 0xFF) != 0);
}

// Only whether the name parses as a bus bit matters here; the base and index it yields are
// dropped.
bool IsBitNetName(const char* name) {
    QString base;
    int index = 0;
    return ParseBusBitName(QString::fromUtf8(name), base, index);
}

// A bus relation of ports with at least one member.
bool IsPortBusRelation(void* relation) {
    // The member count matters because a port bus content answers through its first member, which
    // an empty bus could not supply.
    return hier_relation_is_a_bus(relation) == 1 && hier_bus_get_element_type(relation) == HIER_PORT &&
           hier_relation_num_of_objects(relation) > 0;
}

int CountOf(void* view, int childType) {
    switch (childType) {
    case HIER_INSTANCE:
        return hier_view_num_of_insts(view);
    case HIER_NET:
        return hier_view_num_of_nets(view);
    case HIER_PORT:
        return hier_view_num_of_ports(view);
    default:
        // The engine count is unknown for other kinds; -1 keeps that apart from 0, which would end
        // the enumeration early.
        return -1;
    }
}

} // namespace

// Shared frame of the listings of instances, nets and ports. The make callback turns an engine
// child into content, or answers NULL to leave the child out, so the filters live with the
// callers. As a template defined here, it serves only the methods of this source file.
template <class Kind, class Make>
bool TDalContentView::Enumerate(TDalContentArray<Kind>& out, int childType, Make make) const {
    // A busy design leaves the caller's array untouched, while a view without children empties it
    // and still answers TRUE.
    if (IsDesignBusy()) {
        return false;
    }
    out.RemoveAll();
    const int count = CountOf(GetEngineObject(), childType);
    if (count == 0) {
        return true;
    }
    // The count is an upper bound, since make may drop children; with -1 the walk runs without
    // reserving.
    if (count > 0) {
        out.Reserve(count);
    }
    ForEachChild(GetEngineObject(), HIER_VIEW, childType, [&](void* child) {
        if (Kind* content = make(child)) {
            out.Add(content);
        }
    });
    return true;
}

TDalContentNet* TDalContentView::FindNet(const QString& name, const TDalContentInstance* scope) const {
    // An empty name is turned away before the engine is asked, unlike in the port and instance
    // lookups.
    if (IsDesignBusy() || name.isEmpty()) {
        return nullptr;
    }
    return TDalContentNet::FindOrCreate(
        hier_view_find_net_by_name(GetEngineObject(), name.toUtf8().constData()), scope);
}

TDalContentPort* TDalContentView::FindPort(const QString& name, bool caseInsensitive) const {
    if (IsDesignBusy()) {
        return nullptr;
    }
    // The bytes are kept in a local so that the pointer passed to the engine stays valid in either
    // branch.
    const QByteArray text = name.toUtf8();
    void* port = caseInsensitive
                     ? hier_view_find_port_by_name_case_insensitive(GetEngineObject(), text.constData())
                     : hier_view_find_port_by_name(GetEngineObject(), text.constData());
    return TDalContentPort::FindOrCreate(port);
}

TDalContentInstance* TDalContentView::FindInstance(const QString& name, const TDalContentInstance* scope,
                                                   bool caseInsensitive) const {
    if (IsDesignBusy()) {
        return nullptr;
    }
    const QByteArray text = name.toUtf8();
    void* instance = caseInsensitive
                         ? hier_view_find_inst_by_name_case_insensitive(GetEngineObject(), text.constData())
                         : hier_view_find_inst_by_name(GetEngineObject(), text.constData());
    return TDalContentInstance::FindOrCreate(instance, scope);
}

TDalContentPortBus* TDalContentView::FindPortBus(const QString& name, bool caseInsensitive) const {
    TDalContentArray<TDalContentPortBus> buses;
    if (!GetPortBuses(buses)) {
        return nullptr;
    }
    // Cutting both names makes the range irrelevant: data[7:0] finds a bus named data[3:0]. The
    // first one in engine order wins if several share a base name.
    const QString wanted = CutAtLastBracket(name);
    const Qt::CaseSensitivity sensitivity = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (TDalContentPortBus* bus : buses) {
        if (CutAtLastBracket(bus->GetName()).compare(wanted, sensitivity) == 0) {
            return bus;
        }
    }
    return nullptr;
}

TDalContentInstance* TDalContentView::FindInstanceChain(const QStringList& names, int start) const {
    // A start outside the list answers NULL before names[start] is read to find out the direction.
    if (start < 0 || start >= names.size() || GetEngineObject() == nullptr || IsDesignBusy()) {
        return nullptr;
    }
    // Names run innermost first; a list that begins with an instance of this
    // view runs outermost first. Either way the walk starts at the outermost.
    const bool outermostFirst =
        hier_view_find_inst_by_name(GetEngineObject(), names[start].toUtf8().constData()) != nullptr;
    QList<void*> taken;
    void* view = GetEngineObject();
    // With 4 names and start 1 there are three steps: outermost first reads 1, 2, 3 and innermost
    // first reads 3, 2, 1. Names before start are not used in either case.
    for (int step = 0; step < names.size() - start; ++step) {
        const QString& name = names[outermostFirst ? start + step : names.size() - 1 - step];
        void* instance =
            view != nullptr ? hier_view_find_inst_by_name(view, name.toUtf8().constData()) : nullptr;
        // A name that is not found leaves view as it is, so the next one is tried at the same
        // level. Once an instance has no definition, view is NULL and the remaining names are
        // skipped.
        if (instance != nullptr) {
            taken.append(instance);
            view = hier_inst_get_defining_view(instance);
        }
    }
    TDalContentInstance* chain = nullptr;
    // Contents are made from the outside in because each needs the one before as its scope. The
    // innermost instance found is the result, or NULL if none was.
    for (void* instance : taken) {
        chain = TDalContentInstance::FindOrCreate(instance, chain);
    }
    return chain;
}

bool TDalContentView::GetInstances(TDalContentArray<TDalContentInstance>& instances,
                                   const TDalContentInstance* scope, bool all) const {
    // The scope is exchanged once, before the walk, so that the listed instances share what
    // CachedCopyOf answers instead of the caller's object.
    const TDalContentInstance* cachedScope = TDalContentInstance::CachedCopyOf(scope);
    return Enumerate(instances, HIER_INSTANCE, [&](void* instance) -> TDalContentInstance* {
        // Constants are dropped before a content is made for them.
        if (!all && IsConstantSource(instance)) {
            return nullptr;
        }
        return TDalContentInstance::FindOrCreate(instance, cachedScope, GetPath());
    });
}

bool TDalContentView::GetInstancesByLeaf(TDalContentArray<TDalContentInstance>& instances,
                                         const TDalContentInstance* scope, bool leaf) const {
    const TDalContentInstance* cachedScope = TDalContentInstance::CachedCopyOf(scope);
    return Enumerate(instances, HIER_INSTANCE, [&](void* instance) -> TDalContentInstance* {
        // Comparing with leaf serves both listings with one test, so an instance appears in
        // exactly one of them.
        return IsLeafEngineInstance(instance) == leaf
                   ? TDalContentInstance::FindOrCreate(instance, cachedScope, GetPath())
                   : nullptr;
    });
}

bool TDalContentView::HasLeafInstance() const {
    if (IsDesignBusy()) {
        return false;
    }
    bool found = false;
    ForEachChild(GetEngineObject(), HIER_VIEW, HIER_INSTANCE,
                 [&](void* instance) { found = found || IsLeafEngineInstance(instance); });
    return found;
}

bool TDalContentView::GetInstanceList(TDalContentArray<TDalContentInstance>& instances,
                                      const TDalContentInstance* scope) const {
    const TDalContentInstance* cachedScope = TDalContentInstance::CachedCopyOf(scope);
    if (IsDesignBusy()) {
        return false;
    }
    instances.RemoveAll();
    // These instances sit in the views that use this one, so this view's path is not passed along
    // as it is in GetInstances.
    ForEachChild(GetEngineObject(), HIER_VIEW, HIER_WHERE_USED, [&](void* instance) {
        instances.Add(TDalContentInstance::FindOrCreate(instance, cachedScope));
    });
    return true;
}

bool TDalContentView::GetNets(TDalContentArray<TDalContentNet>& nets, const TDalContentInstance* scope,
                              bool all) const {
    const TDalContentInstance* cachedScope = TDalContentInstance::CachedCopyOf(scope);
    return Enumerate(nets, HIER_NET, [&](void* net) -> TDalContentNet* {
        // Bit nets are recognized by the form of their name alone, whereas GetPorts asks the port
        // whether it belongs to a bus.
        if (!all && IsBitNetName(hier_net_get_name(net))) {
            return nullptr;
        }
        return TDalContentNet::FindOrCreate(net, cachedScope, GetPath());
    });
}

bool TDalContentView::GetPorts(TDalContentArray<TDalContentPort>& ports, bool all) const {
    return Enumerate(ports, HIER_PORT, [this, all](void* port) -> TDalContentPort* {
        // Membership is asked of the content, so one is made even for a port that is then left
        // out.
        TDalContentPort* content = TDalContentPort::FindOrCreate(port, GetPath());
        return all || !content->IsBusMember() ? content : nullptr;
    });
}

bool TDalContentView::GetPortsByDirection(TDalContentArray<TDalContentPort>& ports, int direction,
                                          bool inoutMatchesAll, bool all) const {
    return Enumerate(ports, HIER_PORT, [&](void* port) -> TDalContentPort* {
        TDalContentPort* content = TDalContentPort::FindOrCreate(port, GetPath());
        // Both conditions must hold: with all FALSE, a bus member is left out even when its
        // direction fits.
        const bool listed = all || !content->IsBusMember();
        return listed && content->HasDirection(direction, inoutMatchesAll) ? content : nullptr;
    });
}

void TDalContentView::FillPortBuses(TDalContentArray<TDalContentPortBus>& buses, int direction,
                                    bool inoutMatchesAll, bool filtered) const {
    // The array is emptied without a busy test, so callers have to test first, as both callers
    // here do.
    buses.RemoveAll();
    ForEachChild(GetEngineObject(), HIER_VIEW, HIER_RELATION, [&](void* relation) {
        if (!IsPortBusRelation(relation)) {
            return;
        }
        TDalContentPortBus* bus = TDalContentPortBus::FindOrCreate(relation);
        // With filtered FALSE the direction arguments are not looked at.
        if (!filtered || bus->HasDirection(direction, inoutMatchesAll)) {
            buses.Add(bus);
        }
    });
}

bool TDalContentView::GetPortBuses(TDalContentArray<TDalContentPortBus>& buses) const {
    if (IsDesignBusy()) {
        return false;
    }
    // The 2 and true have no effect, because the last argument turns the filter off.
    FillPortBuses(buses, 2, true, false);
    return true;
}

bool TDalContentView::GetPortBusesByDirection(TDalContentArray<TDalContentPortBus>& buses, int direction,
                                              bool inoutMatchesAll) const {
    if (IsDesignBusy()) {
        return false;
    }
    FillPortBuses(buses, direction, inoutMatchesAll, true);
    return true;
}

// Walks down the hierarchy depth first. Entries are added to what registers already holds, and a
// name that occurs again replaces the earlier entry. While the design is busy the list stays empty
// and nothing is added.
void TDalContentView::CollectRegisterInstances(QHash<QString, TDalContentInstance*>& registers,
                                               const TDalContentInstance* scope) const {
    TDalContentArray<TDalContentInstance> instances;
    GetInstances(instances, scope, true);
    for (TDalContentInstance* instance : instances) {
        // A register ends its branch: its definition is not entered, so cells inside a flip-flop
        // or latch are not listed on their own.
        if (instance->IsFlipFlop() || instance->IsLatch()) {
            registers.insert(instance->GetRelativeName(nullptr), instance);
        } else if (const TDalContentView* definition = instance->GetDefiningView()) {
            // The instance becomes the scope of its definition's children, which is what makes the
            // names below it hierarchical.
            definition->CollectRegisterInstances(registers, instance);
        }
    }
}
