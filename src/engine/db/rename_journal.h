#pragma once

// Renames made in the database between tool steps. The next tool step replays
// them on the tool's copy of the design (as commands of that tool) before it
// runs, so the new names survive the reload.

#include <string>
#include <vector>

namespace zorovure::db {

bool RenameLibrary(void* library, const char* name);
bool RenameCell(void* cell, const char* name);
bool RenameInstance(void* inst, const char* name);

struct RenameRecord {
    enum Kind { kLibrary, kCell, kInstance } kind;
    std::string module;   // tool name of the cell (kCell) or owning module (kInstance)
    std::string toolName; // old tool name of the instance; old library name (kLibrary)
    std::string newName;
    bool mapped = false; // an instance of a mapped (netlist) view
};

// Takes the pending renames (the journal is empty afterwards).
std::vector<RenameRecord> TakeRenames();
// The pending renames, left in the journal (for a tool run that does not
// replace the design).
std::vector<RenameRecord> PendingRenames();
// Puts taken renames back before any made since (their step failed).
void RestoreRenames(std::vector<RenameRecord> records);

} // namespace zorovure::db
