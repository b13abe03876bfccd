#pragma once

// The checks of the fuzz targets. A broken property prints what broke and
// aborts, which libFuzzer keeps as a finding and the replay test reports
// as a failure.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>

namespace halvaro_fuzz {

[[noreturn]] void Broken(const char* file, int line, const char* property, const std::string& detail);

// The input as text: its bytes as they are.
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A stream that takes whatever a parser prints and keeps none of it.
class DiscardStream final : public std::ostream {
public:
    DiscardStream() : std::ostream(&buffer_) {}

private:
    class Buffer final : public std::streambuf {
    protected:
        int overflow(int c) override { return c; }
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    };
    Buffer buffer_;
};

} // namespace halvaro_fuzz

#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::halvaro_fuzz::Broken(__FILE__, __LINE__, #condition, (detail));                                \
    } while (false)
