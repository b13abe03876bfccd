/*
 * Joins the uses stored in the view itself with those that other arenas list under its handle; an
 * unknown handle gives an empty list.
 */
#include "engine/db/where_used.h"

#include "engine/db/database.h"

namespace zorovure::db {

std::vector<void*> WhereUsed(void* viewHandle) {
    std::vector<void*> out;
    Arena* home = nullptr;
    View* view = Get<View>(viewHandle, &home);
    if (!view)
        return out;
    out = view->whereUsed;
    for (Arena* arena : Database::Get().Arenas()) {
        // The view's home arena is skipped because its uses come from whereUsed.
        if (arena == home)
            continue;
        auto found = arena->foreignUses.find(viewHandle);
        if (found == arena->foreignUses.end())
            continue;
        for (uint32_t inst : found->second)
            out.push_back(arena->H(kInst, inst));
    }
    return out;
}

} // namespace zorovure::db
