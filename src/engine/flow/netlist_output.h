#pragma once

// Writing the design as a netlist file: Verilog, EDIF, JSON and BLIF by
// Yosys, VHDL by the engine's structural writer. A file is written whole or
// not at all: a temporary file beside it takes the text and replaces it only
// when everything succeeded.

#include <optional>
#include <string>
#include <vector>

namespace zorovure::flow {

struct NetlistRequest {
    std::string path;
    std::string format;            // VERILOG, VHDL, EDIF, JSON or BLIF
    bool singleLevel = false;      // the top module only
    bool downtoPrimitives = false; // the hierarchy dissolved
    bool preprocess = false;       // the library's clean-up before writing (auto_write)
};

// Yosys commands that give a run on the mapped design the target library's
// cells as black boxes, so writers know the directions and widths of their
// ports; none before a mapping.
std::vector<std::vector<std::string>> CellModelCommands();

// The output format of a file by its extension, upper case; "" when unknown.
std::string NetlistFormatOf(const std::string& path);

// error: "Error: ..." on failure; an existing file is then left as it was.
// A netlist of a design mapped for iCE40 is most often placed next: when the
// writer leaves the design as it read it, the same Yosys run also writes the
// design as place_and_route reads it into the scratch folder.
bool WriteNetlist(const NetlistRequest& request, std::string& error);

// A file that WriteNetlist made from the present mapped stage, nothing
// changed since: the design in memory is what it holds.
struct MappedStageNetlist {
    // The design as place_and_route reads it (the mapped stage with the cell
    // models, the pending renames replayed), written whole in the run that
    // wrote the file, while the pending renames are still those of that run;
    // "" otherwise.
    std::string placeJson;
};

// The file as such a netlist; nullopt when it is not one.
std::optional<MappedStageNetlist> WrittenFromMappedStage(const std::string& path);

} // namespace zorovure::flow
