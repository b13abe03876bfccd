/*
 * Null-tolerant C string helpers; the copies they return come from malloc storage, which
 * vorta_free releases.
 */
#include "engine/api/zorovure.h"

#include <cstdlib>
#include <cstring>

extern "C" {

char* util_strsav(const char* text) {
    return text ? strdup(text) : nullptr;
}

char* util_strsav3(const char* a, const char* b, const char* c) {
    a = a ? a : "";
    b = b ? b : "";
    c = c ? c : "";
    size_t la = std::strlen(a), lb = std::strlen(b), lc = std::strlen(c);
    auto* result = static_cast<char*>(std::malloc(la + lb + lc + 1));
    if (!result)
        return nullptr;
    std::memcpy(result, a, la);
    std::memcpy(result + la, b, lb);
    // The extra byte is c's own terminator, which also ends the joined text.
    std::memcpy(result + la + lb, c, lc + 1);
    return result;
}

char* util_strcsav(const char* text, int length) {
    if (!text)
        return nullptr;
    // A zero or negative length gives an empty string, not null; copying stops early if text ends
    // first.
    return strndup(text, length > 0 ? size_t(length) : 0);
}

int util_strcmp(const char* a, const char* b) {
    return std::strcmp(a ? a : "", b ? b : "");
}

void vorta_free(void* pointer) {
    std::free(pointer);
}

} // extern "C"
