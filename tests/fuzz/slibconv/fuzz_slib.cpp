// Fuzzes the converter with slib text. When the input holds a NUL byte, the
// text after the last one is the slibconv.conf of the conversion, so the
// settings are fuzzed with the language. A conversion that fails writes no
// file; one that succeeds writes a symlib file whose index and blocks agree.

#include "fuzz/common/fuzz_check.h"
#include "slibconv/OutputFolder.h"
#include "slibconv/SlibConvert.h"
#include "slibconv/SlibSettings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The header names N symbols and lines of W bytes; the N index lines follow,
// each pointing at the block of the symbol it names, in increasing order.
void CheckSymlib(const std::string& sym) {
    std::size_t count = 0;
    std::size_t width = 0;
    FUZZ_CHECK(std::sscanf(sym.c_str(), "symlib 1.0 noname %zu 16 %zu", &count, &width) == 2,
               sym.substr(0, 80));
    FUZZ_CHECK(width >= 17 && sym.back() == '\n', sym.substr(0, 80));
    const std::size_t index = sym.find('\n') + 1;
    std::size_t previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view line = std::string_view(sym).substr(index + i * width, width);
        FUZZ_CHECK(line.size() == width && line.starts_with("symref ") && line.back() == '\n',
                   std::string(line));
        const std::size_t offset = std::strtoul(std::string(line.substr(7, 8)).c_str(), nullptr, 10);
        std::string_view name = line.substr(16, width - 17);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        FUZZ_CHECK(offset > previous && offset < sym.size(), std::string(line));
        FUZZ_CHECK(std::string_view(sym).substr(offset).starts_with("symbol " + std::string(name)),
                   std::string(line));
        previous = offset;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    halvaro_fuzz::DiscardStream out;
    halvaro_fuzz::DiscardStream err;
    slibconv::SlibSettings settings;
    std::string_view slib = input;
    if (const std::size_t split = input.rfind('\0'); split != std::string_view::npos) {
        slibconv::read_slibconv_conf(input.substr(split + 1), settings, err);
        slib = input.substr(0, split);
    }
    slibconv::MemoryFolder folder;
    const int status = slibconv::ConvertSlib(slib, settings, folder, out, err);
    const auto sym = folder.files().find("output.sym");
    if (status != 0)
        FUZZ_CHECK(folder.files().empty(), "a failed conversion wrote files");
    else if (sym != folder.files().end())
        CheckSymlib(sym->second);
    return 0;
}
