// Fuzzes the reader of slibconv.conf: whatever the text, every setting stays
// one a conversion can use.

#include "fuzz/common/fuzz_check.h"
#include "slibconv/SlibSettings.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

// Feeds the input as settings text to a fresh settings object, drops the reader's messages, and
// then checks that every number is usable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    halvaro_fuzz::DiscardStream err;
    slibconv::SlibSettings settings;
    slibconv::read_slibconv_conf(std::string_view(reinterpret_cast<const char*>(data), size), settings, err);
    // A NaN already fails the comparisons; isfinite is there for infinity, which would pass scale
    // > 0 and delta >= 0.
    FUZZ_CHECK(settings.font_size >= 0 && settings.default_pin_length >= 0 && settings.scale > 0 &&
                   std::isfinite(settings.scale) && std::isfinite(settings.delta) && settings.delta >= 0,
               "font " + std::to_string(settings.font_size) + ", pin " +
                   std::to_string(settings.default_pin_length) + ", scale " + std::to_string(settings.scale) +
                   ", delta " + std::to_string(settings.delta));
    return 0;
}
