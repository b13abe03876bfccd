#pragma once

// The packages each part of a technology comes in, as the technology's
// catalogue file lib/<library>.ini says in its section PART_PACKAGES (one
// entry a part: "<part>=<package>,<package>..."). The device lists offer
// only those, and the engine refuses a pair the part cannot have before a
// tool runs.

#include <optional>
#include <string>
#include <vector>

namespace zorovure::tech {

// The packages of the part (matched without regard to case); nullopt when
// the catalogue does not say which packages the part has.
std::optional<std::vector<std::string>> PackagesOfPart(const std::string& library, const std::string& part);

// False with "Error: <command>: <part> does not come in package <package>;
// its packages: A, B" when the catalogue lists the part's packages and the
// package (a leading "-" of the catalogue dropped) is not one of them. No
// part, no package or "None" pass.
bool CheckPartPackage(const std::string& command, const std::string& library, const std::string& part,
                      const std::string& package, std::string& error);

} // namespace zorovure::tech
