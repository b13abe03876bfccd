#pragma once

// The constraint tables the engine hands the front end, and the value types
// they are made of: a reference-counted string, an array, a linked list, a
// string-keyed hash map, the constraint records and the table. The value types
// are header code that both sides compile; the records' engine operations and
// the tables live in the engine library. List and map values are
// pointer-sized. A failed check prints "Assertion failed (...)" naming this
// header and abandons the operation (it writes nothing).

#include "engine/api/hier.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// The condition's text is given as the message shows it.
#define CSTR_CHECK(text, condition, ...)                                                                     \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            util_fprintf(stderr, "Assertion failed (%s) File: <%s> Line: <%d>\n", text, __FILE__, __LINE__); \
            return __VA_ARGS__;                                                                              \
        }                                                                                                    \
    } while (0)

// Characters preceded by {ref_count, length, allocated length}, NUL behind;
// NULL is the empty string. Copies share the block; writes copy a shared one.
class xString {
public:
    xString() = default;
    xString(const char* text) {
        if (text)
            Allocate(text, static_cast<int32_t>(std::strlen(text)));
    }
    xString(const xString& other) : data_(other.data_) {
        if (data_)
            ++Head()->ref_count;
    }
    ~xString() { Release(); }
    xString& operator=(const xString& other) {
        if (data_ == other.data_)
            return *this;
        Release();
        data_ = other.data_;
        if (data_)
            ++Head()->ref_count;
        return *this;
    }
    xString& operator=(const char* text) { return *this = xString(text); }
    xString& operator+=(const char* text) {
        const int32_t added = text ? static_cast<int32_t>(std::strlen(text)) : 0;
        if (added == 0)
            return *this;
        xString joined;
        joined.Allocate(nullptr, length() + added);
        if (!joined.data_)
            return *this;
        std::memcpy(joined.data_, c_str(), static_cast<size_t>(length()));
        std::memcpy(joined.data_ + length(), text, static_cast<size_t>(added));
        return *this = joined;
    }

    const char* c_str() const { return data_ ? data_ : ""; }
    operator const char*() const { return c_str(); }
    int32_t length() const { return data_ ? Head()->length : 0; }
    bool IsEmpty() const { return length() == 0; }

    char GetAt(int i) const {
        CSTR_CHECK("i >= 0 && i < length()", i >= 0 && i < length(), '\0');
        return data_[i];
    }
    // Write access: a reference into an own copy of the block; out of range a
    // scratch character, so nothing is written.
    char& operator[](int i) {
        static char scratch;
        CSTR_CHECK("i >= 0 && i < length()", i >= 0 && i < length(), scratch = '\0');
        CopyBeforeWrite();
        return data_[i];
    }
    void MakeUpper() {
        if (!data_)
            return;
        CopyBeforeWrite();
        for (char* c = data_; *c; ++c)
            *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    int Compare(const xString& other) const {
        return data_ == other.data_ ? 0 : util_strcmp(c_str(), other.c_str());
    }
    int CompareNoCase(const xString& other) const {
        xString a(c_str()), b(other.c_str());
        a.MakeUpper();
        b.MakeUpper();
        return util_strcmp(a.c_str(), b.c_str());
    }
    bool SameBlock(const xString& other) const { return data_ == other.data_; }

private:
    struct Header {
        int32_t ref_count, length, allocated;
    };
    Header* Head() const { return reinterpret_cast<Header*>(data_) - 1; }
    void Allocate(const char* text, int32_t leng) {
        CSTR_CHECK("leng+1 >= 1", leng + 1 >= 1);
        auto* head = static_cast<Header*>(std::malloc(sizeof(Header) + static_cast<size_t>(leng) + 1));
        if (!head)
            return;
        *head = {1, leng, leng};
        data_ = reinterpret_cast<char*>(head + 1);
        if (text)
            std::memcpy(data_, text, static_cast<size_t>(leng));
        data_[leng] = '\0';
    }
    void Release() {
        if (!data_)
            return;
        Header* head = Head();
        data_ = nullptr;
        CSTR_CHECK("data->ref_count > 0", head->ref_count > 0);
        if (--head->ref_count == 0)
            std::free(head);
    }
    void CopyBeforeWrite() {
        if (Head()->ref_count <= 1)
            return;
        const xString own = *this;
        Release();
        Allocate(own.data_, own.length());
    }

    char* data_ = nullptr;
};

// h = h * 33 + c over the characters taken as signed 8-bit values.
inline uint32_t HashXString(const xString& key) {
    uint32_t h = 0;
    for (const char* c = key.c_str(); *c; ++c)
        h = h * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
    return h;
}

template <class TYPE, class ARG_TYPE> class xCArray {
public:
    xCArray() = default;
    xCArray(const xCArray&) = delete;
    xCArray& operator=(const xCArray&) = delete;
    ~xCArray() { RemoveAll(); }

    int32_t GetSize() const { return count_; }
    TYPE GetAt(int i) const {
        CSTR_CHECK("i >= 0 && i < length", i >= 0 && i < count_, TYPE());
        return elements_[i];
    }
    void Add(ARG_TYPE value) {
        auto* grown = static_cast<TYPE*>(std::malloc(sizeof(TYPE) * static_cast<size_t>(count_ + 1)));
        if (!grown)
            return;
        for (int32_t i = 0; i < count_; ++i) {
            new (&grown[i]) TYPE(elements_[i]);
            elements_[i].~TYPE();
        }
        new (&grown[count_]) TYPE(value);
        std::free(elements_);
        elements_ = grown;
        ++count_;
    }
    void RemoveAll() {
        for (int32_t i = 0; i < count_; ++i)
            elements_[i].~TYPE();
        std::free(elements_);
        elements_ = nullptr;
        count_ = 0;
    }

private:
    TYPE* elements_ = nullptr;
    int32_t count_ = 0;
};

// Nodes come in blocks of 10, handed out through a free list linked by
// their `next`; the blocks are freed only with their owner.
template <class Node> struct xNodeBlock {
    Node* nodes;
    xNodeBlock* next;

    // Pushes a new block's nodes on the free list; false without memory.
    static bool Allocate(xNodeBlock*& blocks, Node*& free) {
        auto* block = static_cast<xNodeBlock*>(std::malloc(sizeof(xNodeBlock)));
        auto* nodes = static_cast<Node*>(std::malloc(sizeof(Node) * 10));
        if (!block || !nodes) {
            std::free(block);
            std::free(nodes);
            return false;
        }
        *block = {nodes, blocks};
        blocks = block;
        for (int i = 0; i < 10; ++i) {
            nodes[i].next = free;
            free = &nodes[i];
        }
        return true;
    }
    static void FreeAll(xNodeBlock*& blocks) {
        while (blocks) {
            xNodeBlock* next = blocks->next;
            std::free(blocks->nodes);
            std::free(blocks);
            blocks = next;
        }
    }
};

// Doubly linked list; freed nodes go back to the free list.
template <class TYPE, class ARG_TYPE> class xCList {
    static_assert(sizeof(TYPE) == sizeof(void*), "list values are pointer-sized");

public:
    struct Node {
        TYPE value;
        Node* prev;
        Node* next;
    };

    xCList() = default;
    xCList(const xCList& other) {
        for (const Node* n = other.head_; n; n = n->next)
            AddTail(n->value);
    }
    xCList& operator=(const xCList&) = delete;
    ~xCList() {
        RemoveAll();
        Block::FreeAll(blocks_);
    }

    int32_t GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    Node* GetHeadNode() const { return head_; }
    Node* GetTailNode() const { return tail_; }
    TYPE GetHead() const {
        CSTR_CHECK("head", head_, TYPE());
        return head_->value;
    }
    Node* AddTail(ARG_TYPE value) {
        Node* node = NewNode();
        if (!node)
            return nullptr;
        node->value = value;
        LinkNode(node, tail_, nullptr);
        return node;
    }
    // Links a node between two neighbours; a NULL neighbour makes it the head
    // or the tail.
    void LinkNode(Node* node, Node* prev, Node* next) {
        node->prev = prev;
        node->next = next;
        (prev ? prev->next : head_) = node;
        (next ? next->prev : tail_) = node;
        ++count_;
    }
    void RemoveNode(Node* node) {
        (node->prev ? node->prev->next : head_) = node->next;
        (node->next ? node->next->prev : tail_) = node->prev;
        --count_;
        FreeNode(node);
    }
    void RemoveAll() {
        while (head_)
            RemoveNode(head_);
    }
    Node* NewNode() {
        if (!free_ && !Block::Allocate(blocks_, free_))
            return nullptr;
        Node* node = free_;
        free_ = free_->next;
        new (&node->value) TYPE();
        node->prev = node->next = nullptr;
        return node;
    }
    void FreeNode(Node* node) {
        node->value.~TYPE();
        node->next = free_;
        free_ = node;
    }

private:
    using Block = xNodeBlock<Node>;

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* free_ = nullptr;
    int32_t count_ = 0;
    Block* blocks_ = nullptr;
};

// Hash map from xString to a pointer-sized value; one iteration at a time,
// its position kept in the map.
template <class VALUE> class xCMap {
    static_assert(sizeof(VALUE) == sizeof(void*) && std::is_trivially_copyable_v<VALUE>,
                  "map values are pointer-sized");

public:
    struct Node {
        xString key;
        VALUE value;
        Node* next;
    };

    explicit xCMap(uint32_t buckets = 97) : bucketCount_(buckets) {}
    xCMap(const xCMap&) = delete;
    xCMap& operator=(const xCMap&) = delete;
    ~xCMap() { RemoveAll(); }

    int32_t GetCount() const { return count_; }
    Node* GetAssocAt(const xString& key) const {
        if (!buckets_)
            return nullptr;
        for (Node* n = buckets_[HashXString(key) % bucketCount_]; n; n = n->next)
            if (n->key.SameBlock(key) || util_strcmp(n->key.c_str(), key.c_str()) == 0)
                return n;
        return nullptr;
    }
    bool Lookup(const xString& key, VALUE& value) const {
        const Node* node = GetAssocAt(key);
        if (node)
            value = node->value;
        return node != nullptr;
    }
    VALUE& operator[](const xString& key) {
        static VALUE scratch;
        if (Node* node = GetAssocAt(key))
            return node->value;
        if (!buckets_) {
            CSTR_CHECK("size > 0", bucketCount_ > 0, scratch = VALUE());
            buckets_ = static_cast<Node**>(std::calloc(bucketCount_, sizeof(Node*)));
            if (!buckets_)
                return scratch = VALUE();
        }
        Node* node = NewNode();
        if (!node)
            return scratch = VALUE();
        ++count_;
        CSTR_CHECK("len > 0", count_ > 0, scratch = VALUE());
        new (&node->key) xString(key);
        node->value = VALUE();
        Node*& bucket = buckets_[HashXString(key) % bucketCount_];
        node->next = bucket;
        bucket = node;
        return node->value;
    }
    void SetAt(const xString& key, VALUE value) { (*this)[key] = value; }
    bool RemoveKey(const xString& key) {
        if (!buckets_)
            return false;
        for (Node** link = &buckets_[HashXString(key) % bucketCount_]; *link; link = &(*link)->next)
            if (util_strcmp((*link)->key.c_str(), key.c_str()) == 0) {
                Node* node = *link;
                *link = node->next;
                node->key.~xString();
                node->next = free_;
                free_ = node;
                --count_;
                return true;
            }
        return false;
    }
    void RemoveAll() {
        if (buckets_)
            for (uint32_t b = 0; b < bucketCount_; ++b)
                for (Node* n = buckets_[b]; n; n = n->next)
                    n->key.~xString();
        std::free(buckets_);
        buckets_ = nullptr;
        count_ = 0;
        free_ = nullptr;
        Block::FreeAll(blocks_);
    }

    // Iteration: the first entry, then each successor; NULL after the last.
    Node* First() {
        iteration_ = 0;
        return FirstFrom(0);
    }
    Node* Next(Node* entry) {
        CSTR_CHECK("entry != NULL", entry != nullptr, nullptr);
        return entry->next ? entry->next : FirstFrom(static_cast<uint32_t>(iteration_) + 1);
    }

private:
    using Block = xNodeBlock<Node>;

    Node* FirstFrom(uint32_t bucket) {
        for (; buckets_ && bucket < bucketCount_; ++bucket)
            if (buckets_[bucket]) {
                iteration_ = static_cast<int32_t>(bucket);
                return buckets_[bucket];
            }
        return nullptr;
    }
    Node* NewNode() {
        if (!free_ && !Block::Allocate(blocks_, free_))
            return nullptr;
        Node* node = free_;
        free_ = node->next;
        return node;
    }

    Node** buckets_ = nullptr;
    uint32_t bucketCount_;
    int32_t iteration_ = 0;
    int32_t count_ = 0;
    Node* free_ = nullptr;
    Block* blocks_ = nullptr;
};

using xStringList = xCList<xString, const xString&>;

// An engine constraint record: an attribute (type 0) or a path (type 1).
class cstr_base {
public:
    virtual ~cstr_base() = default;
    virtual int get_type() const = 0;
    virtual void apply_to_object(char* objectText) = 0;
    virtual void write_to_buffer(xString& buffer) const = 0;
    virtual void transcribe_changes(xString& buffer) = 0;

    bool IsDeleted() const { return deleted_; }
    bool IsModified() const { return modified_; }
    void SetModified(bool flag) { modified_ = flag; }
    void SetDeleted(bool flag) {
        if (!modified_)
            modified_ = deleted_ != flag;
        deleted_ = flag;
    }

protected:
    bool deleted_ = false;
    bool modified_ = true;
};

// Sets (deleted 0) or removes the attribute on the object its key names.
void add_attribute_to_object(char* objectText, const char* objectName, hier_att_struct* att, int deleted);

// An attribute of one object: the object's full key, the attribute, its
// value; the switch naming the kind of object ("-port", "-view", "-net").
class cstr : public cstr_base {
public:
    cstr(const xString& object, const xString& attribute, const xString& value,
         const char* objectSwitch = "-port")
        : object_(object), attribute_(attribute), value_(value), switch_(objectSwitch) {}

    int get_type() const override { return 0; }
    void apply_to_object(char* objectText) override {
        hier_att_struct* att = hier_att_create(attribute_.c_str());
        hier_att_set_value(att, value_.c_str());
        add_attribute_to_object(objectText ? objectText : const_cast<char*>(""), object_.c_str(), att,
                                deleted_);
    }
    void write_to_buffer(xString& buffer) const override;
    void transcribe_changes(xString& buffer) override {
        if (!modified_)
            return;
        transcribe(buffer, deleted_);
        modified_ = false;
    }
    // Appends the record's command: a set, or a removal when `deleted`.
    void transcribe(xString& buffer, bool deleted) const;

    const xString& GetObjectName() const { return object_; }
    const xString& GetAttributeName() const { return attribute_; }
    xString GetValue() const { return deleted_ ? xString() : value_; }
    void SetValue(const xString& value) {
        if (!modified_)
            modified_ = util_strcmp(value_.c_str(), value.c_str()) != 0;
        value_ = value;
    }
    const char* GetObjectSwitch() const { return switch_; }
    void SetObjectSwitch(const char* objectSwitch) { switch_ = objectSwitch; }

private:
    xString object_, attribute_, value_;
    const char* switch_;
};

namespace multicycle_constraint {
// 0: a from list is given; 1: only a to list.
enum fromtoTypeT { kFromTo = 0, kToOnly = 1 };
} // namespace multicycle_constraint

// A false path (10000 cycles or more) or a multicycle path of a view, from
// and to full object names. The lists are copied.
class c_multicycle : public cstr_base {
public:
    static constexpr int kFalsePathCycles = 10000;

    c_multicycle(xStringList* from, xStringList* to, int cycles, multicycle_constraint::fromtoTypeT type)
        : from_(new xStringList(from ? *from : xStringList())),
          to_(new xStringList(to ? *to : xStringList())), cycles_(cycles), fromto_(type) {}
    c_multicycle(const c_multicycle&) = delete;
    c_multicycle& operator=(const c_multicycle&) = delete;
    ~c_multicycle() override {
        delete from_;
        delete to_;
    }

    int get_type() const override { return 1; }
    void apply_to_object(char*) override {}
    void write_to_buffer(xString& buffer) const override;
    void transcribe_changes(xString& buffer) override {
        write_to_buffer(buffer);
        modified_ = false;
    }

    xStringList* GetFrom() const { return from_; }
    xStringList* GetTo() const { return to_; }
    int GetCycles() const { return cycles_; }
    bool IsFalsePath() const { return cycles_ >= kFalsePathCycles; }
    multicycle_constraint::fromtoTypeT GetFromToType() const { return fromto_; }

private:
    xStringList* from_;
    xStringList* to_;
    int cycles_;
    multicycle_constraint::fromtoTypeT fromto_;
};

using cstr_list = xCList<cstr_base*, cstr_base*>;

// The records of one object type of a view and of the user views below it,
// by object key (".lib.cell.view[.object]"). Ports (6) also carry the view's
// paths (filed under the view's key), clock and custom-delay flag; instances
// (4) and views (3) share the module records; nets (5) the signal records.
class cstr_table {
public:
    static constexpr double kUnconstrained = 2147483647.0;

    cstr_table(void* view, hier_object_type_t type);
    cstr_table(const cstr_table&) = delete;
    cstr_table& operator=(const cstr_table&) = delete;
    ~cstr_table();

    // Refills the table (type 3 adds the views' records to those of type 4).
    void rebuild(void* view, hier_object_type_t type);
    // Drops and frees every record and list.
    void reset_table();
    // The commands that apply the table's changes (a line each, in order);
    // the modified flags are cleared. The caller frees the array.
    xCArray<xString, const xString&>* transcribe();
    // Human-readable text of every constraint of the table's design.
    xString WriteReport(const void* view, bool withGlobals, bool withAttributes) const;

    bool Lookup(const char* objectName, cstr_list*& list) const { return m_map.Lookup(objectName, list); }
    static cstr* FindRecord(cstr_list* list, const char* attributeName);

    // The view's key, ".lib.cell.view".
    const xString& ViewKey() const { return m_viewKey; }

    xCMap<cstr_list*> m_map;
    void* m_view = nullptr;
    int m_type = 0;
    xString m_viewKey;
    double m_dClockFreq = 0;
    double m_dInputToRegister = kUnconstrained;
    double m_dRegisterToRegister = kUnconstrained;
    double m_dRegisterToOutput = kUnconstrained;
    double m_dInputToOutput = kUnconstrained;
    int32_t m_bCustomDelays = 0;

private:
    // What the engine holds (or was last sent): the clock and the path lines.
    double m_dSentClockFreq = 0;
    int32_t m_bSentCustomDelays = 0;
    xString m_sentPaths;

    void Fill(void* view, int type);
    void TranscribeClock(xCArray<xString, const xString&>& lines);
    void TranscribePaths(xCArray<xString, const xString&>& lines);
};

// Writes every constraint of the design as a script that `source` replays
// after the design is read: written whole or not at all; false (with an
// "Error: ..." line naming the file) when it cannot be written.
bool save_constraints(const char* path, cstr_table* portTable, const void* view, bool all);
