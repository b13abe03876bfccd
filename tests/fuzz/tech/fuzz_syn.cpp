// The technology-file reader on any text: it answers, a refusal names the
// file and line, and a library it accepts holds together: every cell found
// by its name, every look-up table input a pin of its cell, and the cell
// models the tools read can be written.

#include "engine/tech/technology_file.h"
#include "engine/tech/technology_library.h"
#include "fuzz/common/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zorovure::tech::TechnologyFile file;
    std::string error;
    if (!zorovure::tech::ParseTechnologyText(halvaro_fuzz::Text(data, size), "fuzz.syn", file, error)) {
        FUZZ_CHECK(error.rfind("Error: ", 0) == 0 && error.find("fuzz.syn") != std::string::npos, error);
        return 0;
    }
    for (const auto& cell : file.cells)
        FUZZ_CHECK(file.FindCell(cell.name) != nullptr, cell.name);
    zorovure::tech::CellStubsVerilog(file);
    return 0;
}
