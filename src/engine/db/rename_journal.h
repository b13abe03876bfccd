#pragma once

// Renames and marks made in the database between tool steps. The next tool
// step replays them on the tool's copy of the design (as commands of that
// tool) before it runs, so new names and marks survive the reload.

#include <string>
#include <vector>

namespace zorovure::db {

bool RenameLibrary(void* library, const char* name);
bool RenameCell(void* cell, const char* name);
bool RenameInstance(void* inst, const char* name);

// The marks of views and instances, as the tool keeps them: the attribute
// "keep_hierarchy" (NOOPT) and "keep" (DONT_TOUCH).
enum class Mark { kNoopt, kDontTouch };
const char* MarkAttribute(Mark mark);
// Sets or clears the mark of a view of the user's design or of an instance in
// one; false for anything else.
bool SetMark(void* object, Mark mark, bool on);

struct RenameRecord {
    enum Kind { kLibrary, kCell, kInstance, kModuleMark, kInstanceMark } kind;
    // Tool name of the cell (kCell), of the marked module (kModuleMark), or of
    // the module that owns the instance (kInstance, kInstanceMark).
    std::string module;
    // Old tool name of the instance (kInstance), tool name of the marked
    // instance (kInstanceMark); old library name (kLibrary).
    std::string toolName;
    // The new name; the attribute of a mark.
    std::string newName;
    bool mapped = false; // an object of a mapped (netlist) view
    bool set = true;     // a mark set (false: cleared)
};

// Takes the pending renames (the journal is empty afterwards).
std::vector<RenameRecord> TakeRenames();
// The pending renames, left in the journal (for a tool run that does not
// replace the design).
std::vector<RenameRecord> PendingRenames();
// Makes a journalled rename or mark again on the design as loaded from the
// tool's files (a restored design whose renames were pending): the objects
// are found by the names the record gives, and the record is journalled
// again. False when the design has no such object.
bool ReplayRename(const RenameRecord& record);

// Puts taken renames back before any made since (their step failed).
void RestoreRenames(std::vector<RenameRecord> records);

} // namespace zorovure::db
