#pragma once

#include <QList>
#include <concepts>
#include <utility>

// How two elements of a typed array compare in a lookup: an element type with
// an equality operator answers by it, any other by identity.
template <class T> struct TTypedObArrayEquality {
    static bool Equal(const T* a, const T* b) {
        if constexpr (std::equality_comparable<T>) {
            return *a == *b;
        } else {
            return a == b;
        }
    }
};

// An array of pointers to one class. It does not own its elements: only
// DeleteAll deletes them. NULL elements are kept until RemoveNulls.
template <class T> class TTypedObArray {
public:
    TTypedObArray() = default;
    TTypedObArray(const TTypedObArray&) = default;
    TTypedObArray& operator=(const TTypedObArray&) = default;
    virtual ~TTypedObArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    void SetSize(int size) { m_items.resize(size); }
    void RemoveAll() { m_items.clear(); }
    // Room for that many elements without growing.
    void Reserve(int count) { m_items.reserve(count); }

    int Add(T* element) {
        m_items.append(element);
        return GetSize() - 1;
    }
    T* GetAt(int i) const { return m_items[i]; }
    T*& ElementAt(int i) { return m_items[i]; }
    void SetAt(int i, T* element) { m_items[i] = element; }
    T* operator[](int i) const { return m_items[i]; }

    // Appends every element of the other array; returns the former size.
    int Append(const TTypedObArray& other) {
        const int former = GetSize();
        m_items.append(other.m_items);
        return former;
    }

    void InsertAt(int index, T* element, int count = 1) { m_items.insert(index, count, element); }
    void RemoveAt(int index, int count = 1) { m_items.remove(index, count); }

    // Removes every NULL element; each run of NULLs goes in one step.
    void RemoveNulls() {
        for (int i = 0; i < GetSize(); ++i) {
            if (m_items[i] != nullptr) {
                continue;
            }
            int run = 1;
            while (i + run < GetSize() && m_items[i + run] == nullptr) {
                ++run;
            }
            m_items.remove(i, run);
        }
    }

    // Both indexes are taken modulo 65536, as the array's index words are 16 bits.
    void Swap(int i, int j) { std::swap(m_items[i % 65536], m_items[j % 65536]); }

    // Deletes every non-NULL element through its virtual destructor, then empties the array.
    void DeleteAll() {
        for (T* element : m_items) {
            delete element;
        }
        m_items.clear();
    }

    virtual int Find(const T* element) const { return FindInFirst(element, GetSize()); }

    // Index of the first of the first n elements equal to the element, -1 when
    // the element is NULL or none matches.
    virtual int FindInFirst(const T* element, int n) const {
        if (element == nullptr) {
            return -1;
        }
        for (int i = 0; i < n && i < GetSize(); ++i) {
            if (m_items[i] != nullptr && TTypedObArrayEquality<T>::Equal(m_items[i], element)) {
                return i;
            }
        }
        return -1;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    QList<T*> m_items;
};
