// The view's buses of nets and the arrays of instances along them.

#include "app/toolframe/DalContentNames.h"
#include "app/toolframe/TDalContentCache.h"
#include "design/content/BitNetIndex.h"
#include "design/content/BusNames.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/TDalContentView.h"
#include "design/content/UniqueInstances.h"
#include "engine/api/hier.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace {

// The bus kept by the store, for a listing that hands out plain pointers.
TDalContentNetBus* Kept(std::unique_ptr<TDalContentNetBus> bus) {
    return static_cast<TDalContentNetBus*>(KeepContent(std::move(bus)));
}

// Instances grouped by the cell and view they instantiate (and their scope).
QString GroupKey(const TDalContentInstance& instance) {
    // The key joins cell, view and scope names with dashes, as in and2-v1 without a scope. A
    // missing cell or view leaves its part empty, so instances without a definition meet under the
    // key of a lone dash, plus any scope.
    const TDalContentView* definition = instance.GetDefiningView();
    const TDalContentCell* cell = definition != nullptr ? definition->GetOwner() : nullptr;
    QString key = (cell != nullptr ? cell->GetName() : QString()) + QLatin1Char('-') +
                  (definition != nullptr ? definition->GetName() : QString());
    if (const TDalContentInstance* scope = instance.GetScopeParent()) {
        key += QLatin1Char('-') + scope->GetRelativeName(nullptr);
    }
    return key;
}

// Instances with a function cover are drawn one by one, never as an array.
bool IsExcluded(const TDalContentArray<TDalContentInstance>& group) {
    // The first instance answers for its group. The empty test must come first because group[0] is
    // read after it.
    return group.IsEmpty() || group[0]->HasFunctionCover();
}

void DropExcluded(TDalInstanceGroups& groups) {
    std::erase_if(groups, IsExcluded);
}

// Keeps in each group the instances connected like its first one; every
// other connection signature gets a group of its own, appended.
void SplitGroupsBySignature(TDalInstanceGroups& groups) {
    // The count is fixed before groups are appended, as those already hold a single signature and
    // need no second pass.
    const size_t count = groups.size();
    for (size_t g = 0; g < count; ++g) {
        std::map<QString, TDalContentArray<TDalContentInstance>> others;
        QStringList order;
        TDalContentArray<TDalContentInstance> kept;
        // Groups must not be empty here, which the DropExcluded call before this one ensures.
        // Signatures A, B, A, C, B leave the two A instances in place and append a group of two B
        // and one of C. The separate order list keeps that order of first appearance, where the
        // map alone would sort by signature.
        const QString signature = groups[g][0]->GetConnectionSignature();
        for (TDalContentInstance* instance : groups[g]) {
            const QString own = instance->GetConnectionSignature();
            if (own == signature) {
                kept.Add(instance);
                continue;
            }
            if (!others.contains(own)) {
                order.append(own);
            }
            others[own].Add(instance);
        }
        // The group is written back before push_back, which may move the vector's storage and
        // would break a reference held into it.
        groups[g] = kept;
        for (const QString& own : order) {
            groups.push_back(others[own]);
        }
    }
}

} // namespace

bool TDalContentView::GetNetBuses(TDalContentArray<TDalContentNetBus>& buses,
                                  const TDalContentInstance* scope) const {
    TDalContentArray<TDalContentPortBus> portBuses;
    if (!GetPortBuses(portBuses)) {
        return false;
    }
    buses.RemoveAll();
    QSet<QString> seenNames;
    for (const TDalContentPortBus* portBus : portBuses) {
        if (TDalContentNetBus* bus = Kept(portBus->GetNetBus(scope))) {
            buses.Add(bus);
            // By base name, as the instances look them up: each bus once.
            seenNames.insert(bus->GetBusBaseName());
        }
    }
    UniqueInstances instances;
    BitNetIndex bits(GetEngineObject());
    int busesDone = 0;
    int instancesDone = 0;
    // Buses lead to instances and instances to further buses until a round adds none. The two done
    // counters keep a round to new entries: if 2 port buses reach 5 instances and those add 1 bus,
    // the next round visits only bus 2 and then the instances from 5 on.
    for (bool grown = !buses.IsEmpty(); grown;) {
        const int busCount = buses.GetSize();
        for (int i = busesDone; i < busCount; ++i) {
            buses[i]->GetConnectedInstances(instances);
        }
        busesDone = busCount;
        grown = false;
        const int instanceCount = instances.GetSize();
        for (int i = instancesDone; i < instanceCount; ++i) {
            TDalContentArray<TDalContentNetBus> reached;
            instances[i]->GetNetBuses(reached, seenNames, &bits);
            // AppendUnique stands left of the || so that it runs for each instance; the other way
            // round, the first growth would stop later buses from being added.
            grown = buses.AppendUnique(reached) >= 0 || grown;
        }
        instancesDone = instanceCount;
    }
    return true;
}

std::unique_ptr<TDalContentNetBus> TDalContentView::CreateBitBus(const QString& base,
                                                                 const TDalContentInstance* scope,
                                                                 BitNetIndex* bits) const {
    if (IsDesignBusy()) {
        return nullptr;
    }
    BitNetIndex own(GetEngineObject());
    // A caller's index built for another view would find the wrong bits, so it is used only if it
    // covers this one; otherwise the local index serves.
    BitNetIndex& index = bits != nullptr && bits->Covers(GetEngineObject()) ? *bits : own;
    TDalContentArray<TDalContentNet> nets;
    QList<int> indexes;
    for (const BitNetIndex::Bit& bit : index.Find(base)) {
        // Nets and indexes are filled in step, so the name formed from the indexes describes the
        // nets in the same order.
        nets.Add(TDalContentNet::FindOrCreate(bit.net, scope));
        indexes.append(static_cast<qint16>(bit.index));
    }
    if (nets.IsEmpty()) {
        return nullptr;
    }
    return TDalContentNetBus::Create(FormatBitBusName(base, indexes), nets, scope);
}

bool TDalContentView::GetInstanceArrays(TDalContentArray<TDalContentInstance>& instances,
                                        TDalInstanceGroups& groups, const TDalContentInstance* scope) const {
    if (IsDesignBusy()) {
        return false;
    }
    instances.RemoveAll();
    groups.clear();
    TDalContentArray<TDalContentNetBus> buses;
    if (!GetNetBuses(buses, scope)) {
        return false;
    }
    // Without buses there is nothing to form arrays along, so the plain instances are listed and
    // groups stays empty.
    if (buses.IsEmpty()) {
        return GetInstances(instances, scope, true);
    }
    // An instance on several buses is collected once and so lands in one group only.
    UniqueInstances connected;
    for (const TDalContentNetBus* bus : buses) {
        bus->GetConnectedInstances(connected);
    }
    // Groups in the order of their keys, so that a schematic comes out the same every time.
    std::map<QString, TDalContentArray<TDalContentInstance>> byKey;
    for (TDalContentInstance* instance : connected.Get()) {
        byKey[GroupKey(*instance)].Add(instance);
    }
    for (auto& entry : byKey) {
        groups.push_back(entry.second);
    }
    DropExcluded(groups);
    SplitGroupsBySignature(groups);
    // The second pass is needed because the split gives the appended groups a new first instance,
    // which has not been asked yet.
    DropExcluded(groups);

    TDalContentArray<TDalContentInstance> all;
    GetInstances(all, scope, true);
    // A lone instance is no array. It has to leave before the labels are gathered, so that it
    // turns up in rest, as do the instances of the excluded groups.
    std::erase_if(groups, [](const auto& group) { return group.GetSize() < 2; });
    QSet<QString> grouped;
    for (const auto& group : groups) {
        for (const TDalContentInstance* instance : group) {
            grouped.insert(instance->GetLabel());
        }
    }
    TDalContentArray<TDalContentInstance> rest;
    for (TDalContentInstance* instance : all) {
        if (!grouped.contains(instance->GetLabel())) {
            rest.Add(instance);
        }
    }
    const bool onlyConstants = std::all_of(rest.begin(), rest.end(), [](const TDalContentInstance* instance) {
        return instance->IsGroundSource() || instance->IsPowerSource();
    });
    // When a single group is all there is besides constants, its members are listed one by one: a
    // group of 4 and one ground source give 5 instances and no groups. An empty rest counts as
    // only constants too.
    if (onlyConstants && groups.size() == 1) {
        instances = groups.front();
        groups.clear();
    }
    instances.Append(rest);
    return true;
}
