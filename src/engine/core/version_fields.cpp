/*
 * Looks up version strings by key in a constant table; the result is static text that the caller
 * must not free.
 */
#include "engine/api/zorovure.h"
#include "halvaro_version.h"

#include <cstring>

namespace {

struct VersionField {
    const char* key;
    const char* value;
};

constexpr VersionField kFields[] = {
    {"CompanyName", HALVARO_COMPANY_NAME},       {"FileDescription", HALVARO_ENGINE_FILE_DESCRIPTION},
    {"FileVersion", HALVARO_FILE_VERSION},       {"InternalName", HALVARO_ENGINE_INTERNAL_NAME},
    {"LegalCopyright", HALVARO_LEGAL_COPYRIGHT}, {"OriginalFilename", HALVARO_ENGINE_ORIGINAL_FILENAME},
    {"ProductName", HALVARO_PRODUCT_NAME},       {"ProductVersion", HALVARO_PRODUCT_VERSION},
    {"SpecialBuild", HALVARO_SPECIAL_BUILD},     {"Comments", HALVARO_COMMENTS},
};

} // namespace

extern "C" const char* vorta_get_version_field(const char* key) {
    if (!key)
        return nullptr;
    // The comparison is exact, so "fileversion" does not find "FileVersion"; an unknown key runs
    // through the table and gives null.
    for (const VersionField& field : kFields)
        if (std::strcmp(key, field.key) == 0)
            return field.value;
    return nullptr;
}
