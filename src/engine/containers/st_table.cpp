// Chained hash table with entries kept in insertion order, so a walk gives a
// stable order and removing an entry never moves the others during a walk.

#include "engine/api/zorovure.h"

#include <cstdint>
#include <new>
#include <vector>

namespace {

struct Entry {
    char* key;
    char* value;
    bool live;
};

constexpr int kInitialBuckets = 16;

// The remainder takes the sign of the hash in C++, and a caller's hash function may return a
// negative number: -3 with 16 buckets gives -3, which becomes 13.
int Modulo(int hash, int modulus) {
    int r = hash % modulus;
    return r < 0 ? r + modulus : r;
}

} // namespace

// Buckets hold indices into entries, not the entries themselves. A removed entry leaves its bucket
// but stays in entries with live false until Rebuild drops it. Keys and values are stored as
// pointers and are not freed by the table.
struct st_table {
    st_compare_func compare;
    st_hash_func hash;
    std::vector<Entry> entries;
    std::vector<std::vector<int>> buckets;
    int live = 0;
    int open_generators = 0;

    int Bucket(const char* key) const { return Modulo(hash(key, int(buckets.size())), int(buckets.size())); }

    int Find(const char* key) const {
        for (int index : buckets[Bucket(key)])
            if (compare(entries[index].key, key) == 0)
                return index;
        return -1;
    }

    // Compacting shifts the indices that open generators hold, so dead entries are dropped only
    // when no generator is open. The buckets are refilled from scratch either way.
    void Rebuild(int bucket_count) {
        if (open_generators == 0) {
            std::erase_if(entries, [](const Entry& e) { return !e.live; });
        }
        buckets.assign(bucket_count, {});
        for (int i = 0; i < int(entries.size()); ++i)
            if (entries[i].live)
                buckets[Bucket(entries[i].key)].push_back(i);
    }
};

struct st_generator {
    st_table* table;
    size_t next;
};

extern "C" {

st_table* st_init_table(st_compare_func compare, st_hash_func hash) {
    auto* table =
        new (std::nothrow) st_table{compare ? compare : st_ptrcmp, hash ? hash : st_ptrhash, {}, {}};
    if (table)
        table->buckets.resize(kInitialBuckets);
    return table;
}

void st_free_table(st_table* table) {
    delete table;
}

// Answers 1 when the key was present: its value is replaced and the stored key pointer is kept. A
// new key answers 0.
int st_insert(st_table* table, char* key, char* value) {
    if (!table)
        return 0;
    int found = table->Find(key);
    if (found >= 0) {
        table->entries[found].value = value;
        return 1;
    }
    // Grows at two live entries per bucket: with 16 buckets, the insert after the 32nd live entry
    // first rebuilds to 64. The bucket for the new key is computed afterwards, as it depends on
    // the bucket count.
    if (table->live >= 2 * int(table->buckets.size()))
        table->Rebuild(int(table->buckets.size()) * 4);
    table->entries.push_back({key, value, true});
    table->buckets[table->Bucket(key)].push_back(int(table->entries.size()) - 1);
    ++table->live;
    return 0;
}

int st_lookup(st_table* table, const char* key, char** value) {
    if (!table)
        return 0;
    int found = table->Find(key);
    if (found < 0)
        return 0;
    if (value)
        *value = table->entries[found].value;
    return 1;
}

// Hands back the stored key, which may be a different pointer from the equal one passed in, so the
// caller can release it. Both outputs are copied before Rebuild, which can move or drop the entry.
int st_delete(st_table* table, char** key, char** value) {
    if (!table || !key)
        return 0;
    int found = table->Find(*key);
    if (found < 0)
        return 0;
    Entry& entry = table->entries[found];
    *key = entry.key;
    if (value)
        *value = entry.value;
    entry.live = false;
    std::erase(table->buckets[table->Bucket(entry.key)], found);
    --table->live;
    // Compaction waits until dead entries outweigh the live ones by a margin: with 10 live entries
    // it runs once entries holds more than 36.
    if (table->open_generators == 0 && int(table->entries.size()) > 2 * table->live + kInitialBuckets)
        table->Rebuild(int(table->buckets.size()));
    return 1;
}

int st_count(const st_table* table) {
    return table ? table->live : 0;
}

int st_ptrcmp(const char* a, const char* b) {
    return a != b;
}

// The low three bits are dropped because they are the same for pointers aligned to eight bytes and
// would leave buckets empty.
int st_ptrhash(const char* key, int modulus) {
    auto bits = reinterpret_cast<std::uintptr_t>(key);
    return modulus > 0 ? int((bits >> 3) % std::uintptr_t(modulus)) : 0;
}

// Multiplies by 33 and adds each byte, wrapping as unsigned: "ab" gives 97 * 33 + 98 = 3299, which
// is bucket 3 of 16.
int st_strhash(const char* key, int modulus) {
    unsigned hash = 0;
    for (const char* c = key ? key : ""; *c; ++c)
        hash = hash * 33u + static_cast<unsigned char>(*c);
    return modulus > 0 ? int(hash % unsigned(modulus)) : 0;
}

st_generator* st_init_gen(st_table* table) {
    if (!table)
        return nullptr;
    auto* gen = new (std::nothrow) st_generator{table, 0};
    if (gen)
        ++table->open_generators;
    return gen;
}

// Skips entries deleted since the last step. The size is read anew on each call, so entries
// inserted during the walk are visited too.
int st_gen(st_generator* gen, char** key, char** value) {
    if (!gen)
        return 0;
    auto& entries = gen->table->entries;
    while (gen->next < entries.size() && !entries[gen->next].live)
        ++gen->next;
    if (gen->next >= entries.size())
        return 0;
    const Entry& entry = entries[gen->next++];
    if (key)
        *key = entry.key;
    if (value)
        *value = entry.value;
    return 1;
}

// Every generator must be released here, before its table is freed: the open count lives in the
// table, and while it is above zero no dead entry is dropped.
void st_free_gen(st_generator* gen) {
    if (!gen)
        return;
    --gen->table->open_generators;
    delete gen;
}

} // extern "C"
