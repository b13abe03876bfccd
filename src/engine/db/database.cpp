/*
 * Owns the arenas and turns handles back into live objects. A handle decodes to an arena id, a
 * type and an index; Find looks the id up among the root and the installed arenas, and Get then
 * checks the type and the index. LiveType and GetNode choose the right Get from the decoded type.
 * Installing or clearing arenas raises the generation count.
 */
#include "engine/db/database.h"

namespace zorovure::db {

Database& Database::Get() {
    static Database db;
    return db;
}

Database::Database() : root_(std::make_unique<Arena>(kRootArena)) {}

std::vector<void*> Database::Libraries() const {
    std::vector<void*> out;
    if (design_)
        for (uint32_t i = 0; i < design_->libs.size(); ++i)
            out.push_back(design_->H(kLibrary, i));
    for (const auto& tech : technology_)
        for (uint32_t i = 0; i < tech->libs.size(); ++i)
            out.push_back(tech->H(kLibrary, i));
    return out;
}

std::unique_ptr<Arena> Database::NewArena() {
    // Clear does not reset the counter, so a later arena does not take over the id of a freed one.
    // The root holds 1 and the first arena made here gets 2.
    return std::make_unique<Arena>(nextId_++);
}

void Database::ReplaceDesign(std::unique_ptr<Arena> arena) {
    // The old arena dies in this assignment, so raw pointers that Get returned into it dangle from
    // here on.
    design_ = std::move(arena);
    ++generation_;
}

void Database::AddTechnology(std::unique_ptr<Arena> arena) {
    technology_.push_back(std::move(arena));
    ++generation_;
}

void Database::Clear() {
    design_.reset();
    technology_.clear();
    ++generation_;
}

Arena* Database::Find(uint32_t id) {
    if (id == kRootArena)
        return root_.get();
    if (design_ && design_->id == id)
        return design_.get();
    for (auto& tech : technology_)
        if (tech->id == id)
            return tech.get();
    return nullptr;
}

std::vector<Arena*> Database::Arenas() {
    std::vector<Arena*> out;
    if (design_)
        out.push_back(design_.get());
    for (auto& tech : technology_)
        out.push_back(tech.get());
    return out;
}

int LiveType(const void* handle) {
    Ref ref;
    if (!Decode(handle, ref))
        return -1;
    // The library set has no list in an arena to check against, so its one valid reference is
    // recognised by its numbers.
    if (ref.type == kLibset)
        return ref.arena == kRootArena && ref.index == 0 ? kLibset : -1;
    switch (ref.type) {
    case kLibrary:
        return Get<Library>(handle) ? kLibrary : -1;
    case kCell:
        return Get<Cell>(handle) ? kCell : -1;
    case kView:
        return Get<View>(handle) ? kView : -1;
    case kInst:
        return Get<Inst>(handle) ? kInst : -1;
    case kNet:
        return Get<Net>(handle) ? kNet : -1;
    case kPort:
        return Get<Port>(handle) ? kPort : -1;
    case kPin:
        return Get<Pin>(handle) ? kPin : -1;
    case kAtt:
        return Get<Attribute>(handle) ? kAtt : -1;
    case kDesc:
        return Get<Desc>(handle) ? kDesc : -1;
    case kRel:
        return Get<Relation>(handle) ? kRel : -1;
    default:
        return -1;
    }
}

Node* GetNode(const void* handle, Arena** arena) {
    Ref ref;
    if (!Decode(handle, ref))
        return nullptr;
    // Pins, attributes and descs do not derive from Node and fall to the default. The arena output
    // is written only on success.
    switch (ref.type) {
    case kLibrary:
        return Get<Library>(handle, arena);
    case kCell:
        return Get<Cell>(handle, arena);
    case kView:
        return Get<View>(handle, arena);
    case kInst:
        return Get<Inst>(handle, arena);
    case kNet:
        return Get<Net>(handle, arena);
    case kPort:
        return Get<Port>(handle, arena);
    case kRel:
        return Get<Relation>(handle, arena);
    default:
        return nullptr;
    }
}

} // namespace zorovure::db
