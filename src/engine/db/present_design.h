#pragma once

// The present design and the stack of push_design/pop_design. Kept by design
// name, so it survives a reload of the design when the object is still there.

#include <string>

namespace zorovure::db {

void* PresentDesign();
int PresentDesignType();
void SetPresentDesign(void* object);
void PushPresentDesign(void* object);
// False when the stack is empty.
bool PopPresentDesign();
bool HasPushedDesign();
void ClearPresentDesign();

} // namespace zorovure::db
