#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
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
// chain from its front, so the newest of a bucket comes first. The buckets
// fix the walking order only: a key is found through an index of its own,
// so long chains (many symbols in few buckets) cost nothing to search.
template <class Value, class Hash = StringHash> class StringTable {
public:
    explicit StringTable(std::size_t requested) : buckets_(table_size_for(requested)) {}
    // The index points into the chains: a copy would share them.
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;
    StringTable(StringTable&&) = default;
    StringTable& operator=(StringTable&&) = default;

    std::size_t bucket_count() const { return buckets_.size(); }
    std::size_t bucket_of(std::string_view key) const { return Hash{}(key) % buckets_.size(); }

    void insert(std::string_view key, Value value) {
        Chain& chain = buckets_[bucket_of(key)];
        chain.push_front(Entry{std::string(key), std::move(value)});
        index_[chain.front().key].push_back(chain.begin());
    }

    // The value of the newest entry with the key, or nullptr.
    const Value* lookup(std::string_view key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second.back()->value;
    }

    // Drops the newest entry with the key, when there is one.
    void remove(std::string_view key) {
        const auto found = index_.find(key);
        if (found == index_.end())
            return;
        const auto entry = found->second.back();
        found->second.pop_back();
        if (found->second.empty())
            index_.erase(found);
        buckets_[bucket_of(key)].erase(entry);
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
    using Chain = std::list<Entry>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::vector<Chain> buckets_;
    // Each key's entries, oldest first; the keys are views of the entries'.
    std::unordered_map<std::string_view, std::vector<typename Chain::iterator>, KeyHash, std::equal_to<>>
        index_;
};

} // namespace slibconv
