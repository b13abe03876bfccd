#pragma once

// Loaded technology libraries: each lives in the database as a technology
// library of its own (an arena that survives design reloads), and the engine
// keeps its technology file for the tool steps that use it.

#include "engine/tech/technology_file.h"

#include <string>

namespace zorovure::db {
struct Arena;
}

namespace zorovure::tech {

// The technology file of a library: <install root>/lib/<name>.syn.
std::string TechnologyFilePath(const std::string& name);

// Reads lib/<name>.syn and installs it as technology library `name` (the
// design notifications around it, subcode 3). Nothing changes on failure;
// `error` is "Error: ...". A library already loaded is left as it is.
bool LoadTechnology(const std::string& name, std::string& error);

// The technology file of a loaded library, NULL when it is not loaded.
const TechnologyFile* LoadedTechnology(const std::string& name);
// The technology cell a view of a technology library stands for, or NULL.
const TechCell* CellOfView(void* view);
// The technology file of the library that holds a view, or NULL.
const TechnologyFile* TechnologyOfView(void* view);
// The database arena of a loaded library, or NULL.
db::Arena* TechnologyArena(const std::string& name);

// Verilog black boxes of every cell (ports with their widths), so Yosys can
// read a netlist of the library's cells.
std::string CellStubsVerilog(const TechnologyFile& file);

// Builds the database objects of a technology file into `arena`: a library,
// and per cell a cell, one view, its ports (one per bit, bus relations for
// wider pins) with their roles and pad marks.
void BuildTechnologyArena(const TechnologyFile& file, db::Arena& arena);

} // namespace zorovure::tech
