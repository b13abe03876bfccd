/*
 * Reads the environment afresh on each call and normalises the path.
 */
#include "engine/core/install_root.h"

#include <algorithm>
#include <cstdlib>

namespace zorovure {

std::string InstallRoot() {
    const char* environment = std::getenv("QUASMIR");
    std::string root = environment && *environment ? environment : HALVARO_DEFAULT_INSTALL_ROOT;
    std::replace(root.begin(), root.end(), '\\', '/');
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

} // namespace zorovure
