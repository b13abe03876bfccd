#pragma once

// Builds a database arena from the JSON that Yosys writes (write_json).

#include "engine/db/arena.h"
#include "engine/netlist/vhdl_source_map.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zorovure::netlist {

struct LoadOptions {
    // Tool module name -> library (default "work") and view name (default "rtl").
    std::unordered_map<std::string, std::string> moduleLibrary;
    std::unordered_map<std::string, std::string> moduleView;
    // Modules GHDL wrote: their generated signal names ("n12_q") give way to
    // the VHDL signal names.
    std::unordered_set<std::string> ghdlModules;
    // Rewrites src attributes of modules that GHDL wrote.
    const VhdlSourceMap* vhdl = nullptr;
    // Arenas whose technology cells instances may use (by cell name).
    std::vector<db::Arena*> technology;
};

// One JSON document of a load: the design at one stage. A later part adds
// its modules as further views of the cells of the same name (view name
// given, e.g. "netlist" for the mapped design, not RTL).
struct JsonPart {
    std::string path;
    std::string viewName; // empty: the module's view name (default "rtl")
    bool rtl = true;
};

bool LoadYosysJsonParts(const std::vector<JsonPart>& parts, const LoadOptions& options, db::Arena& arena,
                        std::string& error);

// Fills `arena` from the JSON text; false with a message on malformed input
// (the arena is then incomplete and must be dropped).
bool LoadYosysJson(const std::string& text, const LoadOptions& options, db::Arena& arena, std::string& error);
bool LoadYosysJsonFile(const std::string& path, const LoadOptions& options, db::Arena& arena,
                       std::string& error);

} // namespace zorovure::netlist
