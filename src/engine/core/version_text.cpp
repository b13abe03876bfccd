/*
 * Builds two version texts once each, on first use, and copies them out through a C interface
 * where GetVersionLength sizes the buffer that version fills.
 */
#include "engine/core/version_text.h"

#include "engine/api/zorovure.h"
#include "halvaro_version.h"

#include <cstring>

namespace zorovure {

const std::string& ShortVersion() {
    static const std::string text = HALVARO_PRODUCT_VERSION;
    return text;
}

const std::string& LongVersion() {
    static const std::string text = [] {
        std::string special = HALVARO_SPECIAL_BUILD;
        return ShortVersion() + " (build " HALVARO_FILE_VERSION ")" + (special.empty() ? "" : " " + special);
    }();
    return text;
}

} // namespace zorovure

namespace {

// 1 selects the long text, and every other value the short one.
const std::string& Text(int which) {
    return which == 1 ? zorovure::LongVersion() : zorovure::ShortVersion();
}

} // namespace

extern "C" {

int GetVersionLength(int which) {
    // Counts the terminator, which version copies too.
    return int(Text(which).size()) + 1;
}

void version(int which, char* buffer) {
    if (buffer)
        std::memcpy(buffer, Text(which).c_str(), Text(which).size() + 1);
}

} // extern "C"
