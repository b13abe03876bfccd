#pragma once

#include "app/toolframe/ObjectHashTable.h"
#include "engine/api/hier.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The engine's numbers of its objects.
struct EngineObjectNumbering {
    bool Number(const void* object, unsigned& table, unsigned& index) const {
        return hier_object_number(const_cast<void*>(object), &table, &index) != 0;
    }
    unsigned TableSize(const void* object) const { return hier_object_table_size(const_cast<void*>(object)); }
};

// A value per engine object. The objects the engine numbers are kept in one
// array per table of numbers, at their index: listings walk a design's
// objects in about the order they were numbered, so their look-ups run along
// memory where a hash put each on a cold cache line (the largest share of
// building a large design's contents). The arrays grow only up to the
// engine's own count of a table; anything else goes to a hash.
template <class Value, class Numbering = EngineObjectNumbering> class EngineObjectTable {
public:
    explicit EngineObjectTable(int expected, Numbering numbering = Numbering())
        : m_numbering(std::move(numbering)), m_hashed(expected) {}

    // The object's value; a default value when the object has none or is NULL.
    Value Get(const void* object) const {
        const Entry* entry = object != nullptr ? NumberedEntry(object) : nullptr;
        return entry != nullptr && entry->used ? entry->value : m_hashed.Get(object);
    }
    // The object's value, default-made when the object is new; valid until
    // the next call of Place. The object must not be NULL.
    Value& Place(const void* object) {
        unsigned table = 0, index = 0;
        if (m_numbering.Number(object, table, index) && m_hashed.Find(object) == nullptr) {
            if (Entry* entry = PlaceNumbered(object, table, index)) {
                return entry->value;
            }
        }
        return m_hashed.Place(object);
    }
    // Keeps only the objects whose value the test accepts.
    template <class Test> void KeepIf(Test test) {
        for (Group& group : m_groups) {
            for (Entry& entry : group.entries) {
                if (entry.used && !test(std::as_const(entry.value))) {
                    entry = Entry();
                }
            }
        }
        std::erase_if(m_groups, [](const Group& group) { return CountUsed(group) == 0; });
        m_last = 0;
        m_hashed.KeepIf(test);
    }
    void Clear() {
        m_groups.clear();
        m_last = 0;
        m_hashed.Clear();
    }
    int GetCount() const {
        std::size_t count = 0;
        for (const Group& group : m_groups) {
            count += CountUsed(group);
        }
        return static_cast<int>(count) + m_hashed.GetCount();
    }

private:
    struct Entry {
        Value value{};
        bool used = false;
    };
    struct Group {
        unsigned table = 0;
        std::vector<Entry> entries;
    };

    static std::size_t CountUsed(const Group& group) {
        return static_cast<std::size_t>(std::count_if(group.entries.begin(), group.entries.end(),
                                                      [](const Entry& entry) { return entry.used; }));
    }

    // The place of a table's group in m_groups; their count when none was
    // made. Walks stay in one table for long runs: the last one found is
    // tried first.
    std::size_t GroupOf(unsigned table) const {
        if (m_last < m_groups.size() && m_groups[m_last].table == table) {
            return m_last;
        }
        for (std::size_t i = 0; i < m_groups.size(); ++i) {
            if (m_groups[i].table == table) {
                m_last = i;
                return i;
            }
        }
        return m_groups.size();
    }
    const Entry* NumberedEntry(const void* object) const {
        unsigned table = 0, index = 0;
        if (!m_numbering.Number(object, table, index)) {
            return nullptr;
        }
        const std::size_t place = GroupOf(table);
        if (place == m_groups.size() || index >= m_groups[place].entries.size()) {
            return nullptr;
        }
        return &m_groups[place].entries[index];
    }
    // The entry of a numbered object, its array grown (doubling, up to the
    // table's count) to reach it; NULL when the index is beyond that count.
    Entry* PlaceNumbered(const void* object, unsigned table, unsigned index) {
        const std::size_t place = GroupOf(table);
        if (place == m_groups.size() || index >= m_groups[place].entries.size()) {
            const std::size_t size = m_numbering.TableSize(object);
            if (index >= size) {
                return nullptr;
            }
            if (place == m_groups.size()) {
                m_groups.push_back(Group{table, {}});
                m_last = place;
            }
            std::vector<Entry>& entries = m_groups[place].entries;
            entries.resize(std::min(size, std::max<std::size_t>(index + 1, entries.size() * 2)));
        }
        Entry& entry = m_groups[place].entries[index];
        entry.used = true;
        return &entry;
    }

    Numbering m_numbering;
    ObjectHashTable<Value> m_hashed;
    std::vector<Group> m_groups;
    mutable std::size_t m_last = 0;
};
