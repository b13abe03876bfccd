#pragma once

// Whether this build runs under AddressSanitizer (HALVARO_SANITIZE, fuzz
// builds). Its allocator answers neither the C library's statistics nor the
// new handler, and it reserves more address space than any limit a test may
// set, so the few tests that measure those skip there.

namespace halvaro_test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

} // namespace halvaro_test
