#pragma once

// The design database: the permanent library set, the arena of the current
// design and the arenas of loaded technology libraries. Replacing the design
// frees the old arena; its handles then resolve to nothing.

#include "engine/db/arena.h"

#include <functional>
#include <memory>
#include <vector>

namespace zorovure::db {

constexpr uint32_t kRootArena = 1;

class Database {
public:
    static Database& Get();

    void* Libset() const { return MakeHandle(kRootArena, kLibset, 0); }
    // Libraries in libset order: the design's, then technology libraries.
    std::vector<void*> Libraries() const;

    // A new, unregistered arena with a fresh id (its handles resolve once it
    // is installed).
    std::unique_ptr<Arena> NewArena();
    // Installs a new design; the previous design arena is freed. Callers
    // bracket this with the lock events; nothing here calls out.
    void ReplaceDesign(std::unique_ptr<Arena> arena);
    void AddTechnology(std::unique_ptr<Arena> arena);
    // Frees every arena but the root.
    void Clear();

    Arena* Design() { return design_.get(); }
    Arena& Root() { return *root_; }
    Arena* Find(uint32_t id);
    // Every installed arena (root excluded), design first.
    std::vector<Arena*> Arenas();
    uint64_t Generation() const { return generation_; }

private:
    Database();

    std::unique_ptr<Arena> root_;
    std::unique_ptr<Arena> design_;
    std::vector<std::unique_ptr<Arena>> technology_;
    uint32_t nextId_ = kRootArena + 1;
    uint64_t generation_ = 0;
};

template <class T> struct Slot;
template <> struct Slot<Library> {
    static constexpr ObjType type = kLibrary;
    static std::vector<Library>& Of(Arena& a) { return a.libs; }
};
template <> struct Slot<Cell> {
    static constexpr ObjType type = kCell;
    static std::vector<Cell>& Of(Arena& a) { return a.cells; }
};
template <> struct Slot<View> {
    static constexpr ObjType type = kView;
    static std::vector<View>& Of(Arena& a) { return a.views; }
};
template <> struct Slot<Inst> {
    static constexpr ObjType type = kInst;
    static std::vector<Inst>& Of(Arena& a) { return a.insts; }
};
template <> struct Slot<Net> {
    static constexpr ObjType type = kNet;
    static std::vector<Net>& Of(Arena& a) { return a.nets; }
};
template <> struct Slot<Port> {
    static constexpr ObjType type = kPort;
    static std::vector<Port>& Of(Arena& a) { return a.ports; }
};
template <> struct Slot<Pin> {
    static constexpr ObjType type = kPin;
    static std::vector<Pin>& Of(Arena& a) { return a.pins; }
};
template <> struct Slot<Attribute> {
    static constexpr ObjType type = kAtt;
    static std::deque<Attribute>& Of(Arena& a) { return a.atts; }
};
template <> struct Slot<Desc> {
    static constexpr ObjType type = kDesc;
    static std::vector<Desc>& Of(Arena& a) { return a.descs; }
};
template <> struct Slot<Relation> {
    static constexpr ObjType type = kRel;
    static std::vector<Relation>& Of(Arena& a) { return a.rels; }
};

// The live object behind a handle of type T, or NULL (wrong type, freed
// arena, foreign value).
template <class T> T* Get(const void* handle, Arena** arena = nullptr) {
    Ref ref;
    if (!Decode(handle, ref) || ref.type != Slot<T>::type)
        return nullptr;
    Arena* a = Database::Get().Find(ref.arena);
    if (!a)
        return nullptr;
    auto& list = Slot<T>::Of(*a);
    if (ref.index >= list.size())
        return nullptr;
    if (arena)
        *arena = a;
    return &list[ref.index];
}

// Type code of a live object; -1 for anything else.
int LiveType(const void* handle);

// The node part (name, attributes) of a live object that has one.
Node* GetNode(const void* handle, Arena** arena = nullptr);

// The view of the same cell that is (rtl) or is not (!rtl) an RTL view; a
// view is its own version of its kind. NULL when the cell has none.
void* VersionOfView(void* view, bool rtl);

} // namespace zorovure::db
