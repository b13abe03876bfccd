// View and instance tests, function and operator codes, renames.

#include "engine/api/hier.h"
#include "engine/core/letter_case.h"
#include "engine/db/database.h"
#include "engine/db/operators.h"
#include "engine/db/rename_journal.h"

#include <map>
#include <string>
#include <utility>

namespace {

using namespace zorovure::db;

// The member pointer picks which bool of ViewFlags is read, so the view tests below share one
// handle check. A handle that gives no view answers 0, the same as a flag that is not set.
int ViewFlag(void* view, bool ViewFlags::*flag) {
    const View* object = Get<View>(view);
    return object && object->flags.*flag ? 1 : 0;
}

// Lower-case port name without its bit index.
std::string BaseNameLower(const char* text) {
    // A std::string cannot be built from a null pointer, so null counts as an empty name.
    std::string out(text ? text : "");
    // Without a bracket, find gives npos and substr keeps the whole text: "Data[3]" becomes "data"
    // and "CLK" becomes "clk".
    return zorovure::Lower(out.substr(0, out.find('[')));
}

// The role code of a port for the symbol of a primitive of that function code
// (-1: none): set on top, reset at the bottom, clock; a multiplexer's select,
// data and output; a tristate buffer's data, enable and output.
int RoleCode(int fcn, PortRole role) {
    struct Entry {
        int low, high;
        PortRole role;
        int code;
    };
    // Each row covers a range of function codes, so 11 to 13 share their clock, set and reset
    // rows. A role without a row, such as kData for code 11, ends in -1.
    static const Entry kEntries[] = {{11, 13, PortRole::kClock, 7},  {11, 13, PortRole::kSet, 4},
                                     {11, 13, PortRole::kReset, 5},  {10, 10, PortRole::kSelect, 3},
                                     {10, 10, PortRole::kData, 0},   {10, 10, PortRole::kData2, 1},
                                     {10, 10, PortRole::kOutput, 9}, {15, 15, PortRole::kData, 0},
                                     {15, 15, PortRole::kEnable, 2}, {15, 15, PortRole::kOutput, 9}};
    for (const Entry& entry : kEntries)
        if (fcn >= entry.low && fcn <= entry.high && role == entry.role)
            return entry.code;
    return -1;
}

// Roles the loaded technology libraries give their cells' ports, by function
// code and lower-case port name; rebuilt when the libraries change.
int TechnologyRoleCode(int fcn, const std::string& name) {
    // The all-ones start value makes the first call build the table, unless the database's
    // generation has that very value.
    static uint64_t generation = ~0ull;
    static std::map<std::pair<int, std::string>, int> codes;
    Database& database = Database::Get();
    if (generation != database.Generation()) {
        generation = database.Generation();
        codes.clear();
        for (Arena* arena : database.Arenas())
            for (const View& view : arena->views) {
                // The loop visits the arenas without regard to what they hold, so this test keeps
                // the views of a design out of the table.
                if (!view.flags.tech)
                    continue;
                for (uint32_t port : view.ports) {
                    const int code = RoleCode(view.fcn, arena->ports[port].role);
                    // emplace keeps the entry already there: if two cells of one function code
                    // give the same port name different roles, the first one visited wins.
                    if (code >= 0)
                        codes.emplace(
                            std::make_pair(int(view.fcn), BaseNameLower(arena->ports[port].name.c_str())),
                            code);
                }
            }
    }
    // The keys are lower-case without a bit index, so the caller must pass the name through
    // BaseNameLower first.
    auto found = codes.find({fcn, name});
    return found == codes.end() ? -1 : found->second;
}

} // namespace

extern "C" {

int hier_library_is_technology_library(void* library) {
    const Library* object = Get<Library>(library);
    return object && object->technology ? 1 : 0;
}

int hier_view_is_prim(void* view) {
    return ViewFlag(view, &ViewFlags::prim);
}
int hier_view_is_tech_cell(void* view) {
    return ViewFlag(view, &ViewFlags::tech);
}
int hier_view_is_black_box(void* view) {
    return ViewFlag(view, &ViewFlags::blackBox);
}
int hier_view_is_user_view(void* view) {
    return ViewFlag(view, &ViewFlags::user);
}
int hier_view_is_noopt(void* view) {
    return ViewFlag(view, &ViewFlags::noopt);
}
int hier_view_is_dont_touch(void* view) {
    return ViewFlag(view, &ViewFlags::dontTouch);
}

// Needs both flags: a technology cell or a mapped user view gives 0.
int hier_view_is_unmapped(void* view) {
    const View* object = Get<View>(view);
    return object && object->flags.user && object->flags.rtl ? 1 : 0;
}

// Any nonzero flag asks about an input buffer, zero about an output buffer.
int hier_view_is_io_buffer(void* view, int flag) {
    return ViewFlag(view, flag ? &ViewFlags::inputBuffer : &ViewFlags::outputBuffer);
}

int hier_inst_is_noopt(void* inst) {
    const Inst* object = Get<Inst>(inst);
    return object && object->noopt ? 1 : 0;
}

int hier_inst_is_dont_touch(void* inst) {
    const Inst* object = Get<Inst>(inst);
    return object && object->dontTouch ? 1 : 0;
}

// The 20 for a bad handle lies outside 11 to 13, so the flip-flop and latch tests built on this
// answer 0 for it.
int hier_view_get_fcn(void* view) {
    const View* object = Get<View>(view);
    return object ? object->fcn : 20;
}

int hutil_view_is_flip_flop(void* view) {
    const int fcn = hier_view_get_fcn(view);
    return fcn == 11 || fcn == 12 ? 1 : 0;
}

int hutil_view_is_latch(void* view) {
    return hier_view_get_fcn(view) == 13 ? 1 : 0;
}

// The text belongs to the view: the pointer holds only while the view exists and its op string is
// unchanged, and the caller must not free it.
const char* operator_function(void* view) {
    const View* object = Get<View>(view);
    return object ? object->op.c_str() : "";
}

int type_of_operator(const char* text) {
    return OperatorCode(text ? text : "");
}

// The gate is the view's own handle, not a separate object, which is why gate_has_a_bdbuf can read
// its flags as those of a view.
void* hier_view_get_gate(void* view) {
    const View* object = Get<View>(view);
    return object && object->flags.tech ? view : nullptr;
}

int gate_has_a_bdbuf(void* gate) {
    return ViewFlag(gate, &ViewFlags::bidirBuffer);
}

void* hier_view_find_RTL_version(void* view) {
    return VersionOfView(view, true);
}
int hier_view_find_RTL_version_only(void* view) {
    return VersionOfView(view, true) ? 1 : 0;
}

// The view itself must be a user view here; the RTL look-ups above do not ask for that.
int hier_view_find_non_RTL_version_only(void* view) {
    const View* object = Get<View>(view);
    return object && object->flags.user && VersionOfView(view, false) ? 1 : 0;
}

// The 0 does not tell a bad handle from an empty name or one already in use.
int hier_library_set_name(void* library, const char* name) {
    return RenameLibrary(library, name) ? 1 : 0;
}
int hier_cell_set_name(void* cell, const char* name) {
    return RenameCell(cell, name) ? 1 : 0;
}
int hier_inst_set_name(void* inst, const char* name) {
    return RenameInstance(inst, name) ? 1 : 0;
}

int is_apex_lcell(void*) {
    return 0;
}
hier_sfamily* apex_get_sum_eqn(void*) {
    return nullptr;
}
hier_sfamily* apex_get_carry_eqn(void*) {
    return nullptr;
}

} // extern "C"

// The fixed port names of the primitives are tried first, then the roles from the technology
// libraries. For code 11, "CLK[0]" becomes "clk" and gives 7 with valid 1.
int GetPortType(int& valid, int function_code, const char* port_name) {
    const std::string name = BaseNameLower(port_name);
    valid = 1;
    if (function_code == 10) {
        if (name == "s")
            return 3;
        if (name == "a")
            return 0;
        if (name == "b")
            return 1;
        if (name == "y")
            return 9;
    } else if (function_code == 15) {
        if (name == "a")
            return 0;
        if (name == "en")
            return 2;
        if (name == "y")
            return 9;
    } else if (function_code >= 11 && function_code <= 13) {
        if (name == "clk")
            return 7;
        if (name == "set")
            return 4;
        if (name == "reset")
            return 5;
    }
    // Reached by a name the fixed lists do not know, such as a library's own clock pin name, and
    // by function codes outside those lists.
    const int code = TechnologyRoleCode(function_code, name);
    valid = code >= 0 ? 1 : 0;
    // 0 is also the code of a data port, so the caller must look at valid before using the result.
    return code >= 0 ? code : 0;
}

namespace zorovure::db {

// Gives the first view of the same cell whose rtl flag equals the one asked for. That can be the
// given view itself, and null means the cell has no view of that kind.
void* VersionOfView(void* view, bool rtl) {
    Arena* arena = nullptr;
    const View* object = Get<View>(view, &arena);
    if (!object)
        return nullptr;
    for (uint32_t sibling : arena->cells[object->owner].views)
        if (arena->views[sibling].flags.rtl == rtl)
            return arena->H(kView, sibling);
    return nullptr;
}

} // namespace zorovure::db
