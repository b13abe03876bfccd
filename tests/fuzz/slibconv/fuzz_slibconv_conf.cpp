// Fuzzes the reader of slibconv.conf: whatever the text, every setting stays
// one a conversion can use.

#include "slibconv/SlibSettings.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace {

class DiscardBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DiscardBuffer discard;
    std::ostream err(&discard);
    slibconv::SlibSettings settings;
    slibconv::read_slibconv_conf(std::string_view(reinterpret_cast<const char*>(data), size), settings, err);
    if (settings.font_size < 0 || settings.default_pin_length < 0 || !(settings.scale > 0) ||
        !std::isfinite(settings.scale) || !std::isfinite(settings.delta) || settings.delta < 0)
        __builtin_trap();
    return 0;
}
