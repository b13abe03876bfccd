#pragma once

// Object keys of the constraint store: ".lib.cell.view" for a view (a
// module), that and "." and the object's name for a port or net of it. The
// object's name may itself hold "." and "[ ]".

#include "engine/db/constraint_store.h"

#include <string>
#include <vector>

namespace zorovure::constraints {

std::string ViewKey(void* view);

struct KeyParts {
    std::string library, cell, view, object;
};
// False when the key has fewer than three components.
bool SplitKey(const std::string& key, KeyParts& parts);
std::string ViewKeyOf(const KeyParts& parts);

// The live view, port or net a key names; NULL when the design lacks it.
void* FindView(const KeyParts& parts);
void* FindObject(db::ConstraintKind kind, const std::string& key);

// Every user view of the design.
std::vector<void*> UserViews();

} // namespace zorovure::constraints
