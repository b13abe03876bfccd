#pragma once

// The present design and the stack of push_design/pop_design. Kept by design
// name, so it survives a reload of the design when the object is still there.

#include <string>
#include <vector>

namespace zorovure::db {

void* PresentDesign();
int PresentDesignType();
void SetPresentDesign(void* object);
void PushPresentDesign(void* object);
// False when the stack is empty.
bool PopPresentDesign();
bool HasPushedDesign();
void ClearPresentDesign();

// The present design and the pushed ones (oldest first) by design name, and
// the same taken back (a restored design).
std::string PresentDesignName();
std::vector<std::string> PushedDesignNames();
void RestorePresentDesign(const std::string& name, std::vector<std::string> pushed);

} // namespace zorovure::db
