#pragma once

// Tool steps on the design. The design has an RTL stage (as read, and as
// pre-optimized) and, once optimized, a mapped stage; each is carried between
// steps as RTLIL and loaded into the database from its JSON: RTL views and,
// beside them in the same cells, the mapped views "netlist". A step runs Yosys
// on copies: pending renames are replayed on every stage they touch, the step's
// commands run, the stages are written anew and loaded into a new arena, and
// only then the database swaps to it, inside the lock events and between the
// before/after notifications. On any failure (also an interrupt) the database,
// the carried stages and the renames stay as they were.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace zorovure::db {
struct Arena;
}

namespace zorovure::flow {

struct DesignRecord;

using Commands = std::vector<std::vector<std::string>>;

// A new design from the commands (a read): the RTL stage, no mapped stage.
// error: "Error: ..." on failure.
bool BuildDesign(const Commands& commands, std::string& error);

// A step on the newest stage (the mapped one when there is one). `subcode`
// is the one the change notifications carry (0: the design is new).
bool ChangeDesign(const Commands& commands, std::string& error, int subcode = 0);

// A step on the RTL stage; a mapped stage stays as it is.
bool ChangeRtl(const Commands& commands, std::string& error, int subcode = 0);

// A step on the RTL stage after which the mapped stage is gone: the design is
// its RTL views again.
bool DropMappedStage(std::string& error, int subcode);

// The commands that load the RTL stage as the next step will see it (pending
// renames replayed), for a step on the mapped stage that takes modules from it.
Commands ReadRtlStage();

// A mapping (optimize): the commands run on the RTL stage and their result
// becomes the mapped stage, replacing any earlier one. `target` names the
// technology library whose cells the result uses; `limit` above zero ends
// Yosys after that time.
bool MapDesign(const Commands& commands, std::string& error, const std::string& target = "",
               std::chrono::seconds limit = std::chrono::seconds::zero());

// Runs the commands on a copy of a stage (the newest one unless `rtl`), with
// the pending renames replayed, for tools that read the design and change
// nothing (writers).
bool RunOnDesign(const Commands& commands, std::string& error, bool rtl = false);
// The commands with which RunOnDesign replays the pending renames on the
// stage it reads now: equal answers, equal design.
Commands PendingRenameCommands(bool rtl = false);

// The stages of a design record loaded into a new arena, modules named as
// the record says, without a tool run; NULL with "Error: ..." on failure.
std::unique_ptr<db::Arena> LoadStages(const DesignRecord& record, std::string& error);
// Makes the arena the design, inside the notifications of a changed design
// set (subcode 0: a new design).
void SwapDesign(std::unique_ptr<db::Arena> arena, int subcode);

// True once a design was read.
bool HasDesign();
// True once the design has a mapped stage; its library.
bool HasMappedStage();
const std::string& MappedTarget();

// The view of the design's top module (the "top" attribute), else of the
// module no other instantiates with the deepest hierarchy below it (the last
// of equals); NULL when there is no user view. With
// `mapped`, the mapped view of that module when there is one.
void* TopView(bool mapped = false);

} // namespace zorovure::flow
