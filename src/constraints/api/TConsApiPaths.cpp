/*
 * Converts between TCnsPathInfo objects and the path records, type 1, that share the port table's
 * lists with attribute records. ReadPaths copies them out and leaves the table unchanged.
 * WritePaths removes every path under every key before it files the new ones under a single key,
 * so callers must pass the complete set.
 */
#include "constraints/api/TCnsPathInfo.h"
#include "constraints/api/TConsApi.h"
#include "engine/api/constraint_types.h"

namespace {

QStringList NamesOf(const xStringList* list) {
    QStringList names;
    // The list must not be null; ReadPaths checks both of a record's lists before it calls this.
    for (auto* node = list->GetHeadNode(); node; node = node->next)
        names.append(QString::fromUtf8(node->value.c_str()));
    return names;
}

// The list is copied by the record that takes it.
std::unique_ptr<xStringList> EngineList(const QStringList& names) {
    auto list = std::make_unique<xStringList>();
    for (const QString& name : names)
        list->AddTail(xString(name.toUtf8().constData()));
    return list;
}

} // namespace

bool TConsApi::ReadPaths(TDalContentBase* owner, std::vector<std::unique_ptr<TCnsPathInfo>>& out) {
    if (!m_pPortTable)
        return false;
    xCMap<cstr_list*>& map = m_pPortTable->m_map;
    for (auto* entry = map.First(); entry; entry = map.Next(entry))
        for (auto* node = entry->value ? entry->value->GetHeadNode() : nullptr; node; node = node->next) {
            // The type makes the cast below valid: attribute records in the same list have type 0
            // and are not c_multicycle objects.
            if (node->value->get_type() != 1)
                continue;
            const auto* record = static_cast<const c_multicycle*>(node->value);
            if (record->GetFrom() == nullptr || record->GetTo() == nullptr)
                continue;
            auto path = std::make_unique<TCnsPathInfo>(owner, QString::fromUtf8(entry->key.c_str()),
                                                       NamesOf(record->GetFrom()), NamesOf(record->GetTo()));
            path->m_bMulticycle = !record->IsFalsePath();
            path->m_nCycles = record->GetCycles();
            out.push_back(std::move(path));
        }
    return true;
}

void TConsApi::ClearPaths() {
    if (!m_pPortTable)
        return;
    xCMap<cstr_list*>& map = m_pPortTable->m_map;
    for (auto* entry = map.First(); entry; entry = map.Next(entry))
        for (auto* node = entry->value ? entry->value->GetHeadNode() : nullptr; node;) {
            // The successor is read first, because node can no longer be followed once RemoveNode
            // has run.
            auto* next = node->next;
            if (node->value->get_type() == 1) {
                // The record is freed and its node unlinked, while the list stays in the map even
                // when this empties it.
                delete node->value;
                entry->value->RemoveNode(node);
            }
            node = next;
        }
}

// The paths join the list the prefix already has, so the attribute records
// filed under the same key stay in the table.
bool TConsApi::WritePaths(const QString& designPrefix, const std::vector<const TCnsPathInfo*>& paths) {
    if (!m_pPortTable)
        return false;
    // Clearing comes before the test for empty input, which is why an empty set removes the paths
    // already filed.
    ClearPaths();
    if (paths.empty() || designPrefix.isEmpty())
        return true;
    // This is a reference to the map's slot, so assigning a new list below also stores it in the
    // table.
    cstr_list*& list = m_pPortTable->m_map[xString(designPrefix.toUtf8().constData())];
    if (list == nullptr)
        list = new cstr_list;
    for (const TCnsPathInfo* path : paths) {
        // One empty side is enough to keep a path: no start with end "q" is filed as kToOnly,
        // start "a" with no end as kFromTo.
        if (path->GetFromNames().isEmpty() && path->GetToNames().isEmpty())
            continue;
        const auto from = EngineList(path->GetFromNames());
        const auto to = EngineList(path->GetToNames());
        list->AddTail(new c_multicycle(from.get(), to.get(), path->GetEngineCycles(),
                                       path->GetFromNames().isEmpty() ? multicycle_constraint::kToOnly
                                                                      : multicycle_constraint::kFromTo));
    }
    return true;
}
