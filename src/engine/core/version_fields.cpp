#include "engine/api/zorovure.h"
#include "halvaro_version.h"

#include <cstring>

extern "C" const char* vorta_get_version_field(const char* key) {
    if (!key)
        return nullptr;
    if (std::strcmp(key, "FileVersion") == 0)
        return HALVARO_FILE_VERSION;
    if (std::strcmp(key, "ProductVersion") == 0)
        return HALVARO_PRODUCT_VERSION;
    if (std::strcmp(key, "SpecialBuild") == 0)
        return HALVARO_SPECIAL_BUILD;
    if (std::strcmp(key, "Comments") == 0)
        return HALVARO_COMMENTS;
    return nullptr;
}
