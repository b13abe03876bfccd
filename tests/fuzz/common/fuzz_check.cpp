/*
 * Prints the broken property with its place and detail, then flushes before aborting, which need
 * not flush streams.
 */
#include "fuzz/common/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace halvaro_fuzz {

void Broken(const char* file, int line, const char* property, const std::string& detail) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n%s\n", file, line, property, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace halvaro_fuzz
