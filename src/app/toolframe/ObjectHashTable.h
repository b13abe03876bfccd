#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A value per object pointer in one flat table probed in a line: a lookup is
// one multiply and, nearly always, one cache line (where a node-based hash
// cost a large share of building a design's contents). It serves the objects
// the engine gives no number.
template <class Value> class ObjectHashTable {
public:
    explicit ObjectHashTable(int expected) { Resize(Capacity(expected)); }

    // The object's value; a default value when the object has none or is NULL.
    Value Get(const void* object) const {
        const Value* value = Find(object);
        return value != nullptr ? *value : Value();
    }
    // The object's value; NULL when the object has none or is NULL.
    const Value* Find(const void* object) const {
        if (object == nullptr || m_count == 0) {
            return nullptr;
        }
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t index = Home(object);; index = (index + 1) & mask) {
            const Slot& slot = m_slots[index];
            if (slot.object == object) {
                return &slot.value;
            }
            if (slot.object == nullptr) {
                return nullptr;
            }
        }
    }
    // The object's value, default-made when the object is new; valid until
    // the next call of Place. The object must not be NULL.
    Value& Place(const void* object) {
        if ((m_count + 1) * 2 > m_slots.size()) {
            Grow();
        }
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t index = Home(object);; index = (index + 1) & mask) {
            Slot& slot = m_slots[index];
            if (slot.object == object) {
                return slot.value;
            }
            if (slot.object == nullptr) {
                slot.object = object;
                ++m_count;
                return slot.value;
            }
        }
    }
    // Keeps only the objects whose value the test accepts.
    template <class Test> void KeepIf(Test test) {
        std::vector<Slot> kept;
        for (Slot& slot : m_slots) {
            if (slot.object != nullptr && test(std::as_const(slot.value))) {
                kept.push_back(std::move(slot));
            }
        }
        Resize(m_slots.size());
        for (Slot& slot : kept) {
            Place(slot.object) = std::move(slot.value);
        }
    }
    void Clear() { Resize(m_slots.size()); }
    int GetCount() const { return static_cast<int>(m_count); }

private:
    struct Slot {
        const void* object = nullptr;
        Value value{};
    };

    // Fibonacci hashing: keys are aligned addresses or small numbers, and
    // the multiply spreads either over the high bits taken.
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ULL;

    // Room for twice the objects expected keeps the probe lines short.
    static std::size_t Capacity(int expected) {
        return std::bit_ceil(static_cast<std::size_t>(std::max(expected, 8)) * 2);
    }
    std::size_t Home(const void* object) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(object) * kSpread) >> m_shift);
    }
    void Resize(std::size_t size) {
        m_slots.clear();
        m_slots.resize(size);
        m_shift = 64 - std::countr_zero(size);
        m_count = 0;
    }
    void Grow() {
        std::vector<Slot> old = std::move(m_slots);
        Resize(old.size() * 2);
        for (Slot& slot : old) {
            if (slot.object != nullptr) {
                Place(slot.object) = std::move(slot.value);
            }
        }
    }

    std::vector<Slot> m_slots;
    int m_shift = 0;
    std::size_t m_count = 0;
};
