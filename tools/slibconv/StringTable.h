#pragma once

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>
#include <vector>

namespace slibconv {

// The bucket count for a requested size: the first of a fixed list of primes
// not below it, the last one beyond them. Tables never grow by themselves.
std::size_t table_size_for(std::size_t requested);

// The hash of the symbol and layer tables. Each byte counts as a signed char
// and the sum is kept in 32 bits, so the order in which symbols are written
// is the same on every target, whatever its char.
struct StringHash {
    std::uint32_t operator()(std::string_view key) const;
};

// The hash of the variable table.
struct VariableHash {
    std::uint32_t operator()(std::string_view key) const;
};

std::uint32_t string_hash(std::string_view key);

// A chained hash table from texts to values. A new entry goes to the front of
// its chain and keys may repeat; a walk visits the buckets in order and each
// chain from its front, so the newest of a bucket comes first.
template <class Value, class Hash = StringHash> class StringTable {
public:
    explicit StringTable(std::size_t requested) : buckets_(table_size_for(requested)) {}

    std::size_t bucket_count() const { return buckets_.size(); }
    std::size_t bucket_of(std::string_view key) const { return Hash{}(key) % buckets_.size(); }

    void insert(std::string_view key, Value value) {
        buckets_[bucket_of(key)].push_front(Entry{std::string(key), std::move(value)});
    }

    // The value of the first entry with the key, or nullptr.
    const Value* lookup(std::string_view key) const {
        for (const Entry& entry : buckets_[bucket_of(key)])
            if (entry.key == key)
                return &entry.value;
        return nullptr;
    }

    // Drops the first entry with the key, when there is one.
    void remove(std::string_view key) {
        auto& chain = buckets_[bucket_of(key)];
        for (auto before = chain.before_begin(), at = chain.begin(); at != chain.end(); before = at++) {
            if (at->key == key) {
                chain.erase_after(before);
                return;
            }
        }
    }

    // Calls visit(key, value) for every entry in walking order.
    template <class Visit> void walk(Visit visit) const {
        for (const auto& chain : buckets_)
            for (const Entry& entry : chain)
                visit(std::string_view(entry.key), entry.value);
    }

private:
    struct Entry {
        std::string key;
        Value value;
    };
    std::vector<std::forward_list<Entry>> buckets_;
};

} // namespace slibconv
