// The constraint commands: set_attribute, remove_attribute, set_false_path,
// set_multicycle_path, clear_paths, set_clock_frequency, save_constraints.
// They take any value (a doubtful one gives a warning and is stored, so a
// constraint file always replays); only a malformed command fails, with its
// usage. Every change fires one after-change event (subcode 9) when the
// outermost command ends.

#include "engine/api/hier.h"
#include "engine/api/zorovure.h"
#include "engine/constraints/constraint_keys.h"
#include "engine/constraints/constraint_script.h"
#include "engine/core/command_installer.h"
#include "engine/core/notify.h"
#include "engine/db/attributes.h"
#include "engine/db/constraint_store.h"
#include "engine/db/rename_journal.h"
#include "engine/flow/tcl_words.h"

#include <algorithm>
#include <strings.h>

namespace zorovure::constraints {

namespace {

using db::ConstraintKind;
using flow::Fail;

// The usage texts are the whole error message for a command whose word count, switches or options
// are wrong. A malformed key gets the message built in KeyOf instead.
constexpr const char* kAttributeUsage =
    "Error: usage: set_attribute -port|-view|-net <key> <attribute> <value>";
constexpr const char* kRemoveUsage = "Error: usage: remove_attribute -port|-view|-net <key> <attribute>";
constexpr const char* kFalsePathUsage =
    "Error: usage: set_false_path -design <view> ?-from <names>? ?-to <names>?";
constexpr const char* kMulticycleUsage =
    "Error: usage: set_multicycle_path <cycles> -design <view> ?-from <names>? ?-to <names>?";
constexpr const char* kClearPathsUsage = "Error: usage: clear_paths -design <view>";
constexpr const char* kClockUsage =
    "Error: usage: set_clock_frequency -design <view> <MHz> ?-custom_delays 0|1?";
constexpr const char* kSaveUsage = "Error: usage: save_constraints <file>";

// The event carries the global libset and no single object, so a listener cannot tell from it
// which key changed. The commands call this after their last write, even when the write left the
// store as it was, for example when a path was already there.
void Changed() {
    NotifyAtCommandEnd(VORTA_NOTIFY_AFTER_CHANGE, hier_get_global_libset(), 0, 9);
}

// Decides only whether set_attribute warns about a value that is no number. The whole name must
// match, in any letter case, and a name missing from the list is stored without a check.
bool IsNumericAttribute(const std::string& attribute) {
    for (const char* name : {"ARRIVAL_TIME", "REQUIRED_TIME", "INPUT_DRIVE", "INPUT_MAX_LOAD", "OUTPUT_LOAD",
                             "OUTPUT_FANOUT", "INPUT_MAX_FANOUT", "MAX_TRANS_RISE", "MAX_TRANS_FALL",
                             "CLOCK_CYCLE", "PULSE_WIDTH", "CLOCK_OFFSET", "LUT_MAX_FANOUT"})
        if (strcasecmp(name, attribute.c_str()) == 0)
            return true;
    return false;
}

// An empty result means that the attribute has no mark on the view, and FollowMark then does
// nothing.
std::optional<db::Mark> MarkOf(const std::string& attribute) {
    if (strcasecmp(attribute.c_str(), "NOOPT") == 0)
        return db::Mark::kNoopt;
    if (strcasecmp(attribute.c_str(), "DONT_TOUCH") == 0)
        return db::Mark::kDontTouch;
    return std::nullopt;
}

// The switch must match exactly, letter case included. On failure kind is left unset, so a caller
// must not read it before it has tested the result.
bool ParseKind(const char* text, ConstraintKind& kind) {
    for (ConstraintKind candidate : {ConstraintKind::kPort, ConstraintKind::kView, ConstraintKind::kNet})
        if (std::string(text) == KindSwitch(candidate)) {
            kind = candidate;
            return true;
        }
    return false;
}

// The key's parts; false when it names no view (a malformed key).
bool KeyOf(Tcl_Interp* interp, ConstraintKind kind, const std::string& key, const char* command) {
    // The object part must be empty for a view and present for a port or net: .work.top.rtl is
    // accepted after -view and refused after -port, and .work.top.rtl.clk the other way round.
    KeyParts parts;
    if (SplitKey(key, parts) && (kind == ConstraintKind::kView) == parts.object.empty())
        return true;
    // The error is already reported here, so callers return TCL_ERROR without a message of their
    // own.
    Fail(interp, std::string("Error: ") + command + ": \"" + key + "\" is no key of " +
                     (kind == ConstraintKind::kView ? "a view (.library.cell.view)"
                                                    : "an object (.library.cell.view.object)"));
    return false;
}

// The mark a live view carries follows NOOPT and DONT_TOUCH.
void FollowMark(ConstraintKind kind, void* object, const std::string& attribute, bool on) {
    if (const auto mark = MarkOf(attribute); mark && kind == ConstraintKind::kView && object)
        db::SetMark(object, *mark, on);
}

// Undoes what set_attribute did in each place: the store entry, the mark of a live view, and the
// attribute of a live port or net. It serves both remove_attribute and a set_attribute whose value
// means clear.
void RemoveAttribute(ConstraintKind kind, const std::string& key, const std::string& attribute) {
    // Must be read before Remove, which drops the entry that holds this name. When the store has
    // none, the name as typed is used on the live object.
    const std::string stored = db::ConstraintStore::Get().StoredName(kind, key, attribute);
    db::ConstraintStore::Get().Remove(kind, key, attribute);
    void* object = FindObject(kind, key);
    FollowMark(kind, object, attribute, false);
    if (object && kind != ConstraintKind::kView)
        db::RemoveAttribute(object, stored.empty() ? attribute : stored);
}

int SetAttributeCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    ConstraintKind kind;
    if (objc != 5 || !ParseKind(Tcl_GetString(objv[1]), kind))
        return Fail(interp, kAttributeUsage);
    const std::string key = Tcl_GetString(objv[2]), attribute = Tcl_GetString(objv[3]),
                      value = Tcl_GetString(objv[4]);
    if (!KeyOf(interp, kind, key, "set_attribute"))
        return TCL_ERROR;
    if (attribute.empty())
        return Fail(interp, kAttributeUsage);
    Tcl_ResetResult(interp);
    // Gives TCL_OK so that a script with this line runs on; nothing is stored and no event is
    // sent.
    if (strcasecmp(attribute.c_str(), "HIERARCHY") == 0) {
        util_printf("Warning: set_attribute: HIERARCHY of %s is the engine's: it is not set\n", key.c_str());
        return TCL_OK;
    }
    // A clearing value turns the command into a removal, so neither the number warning nor the
    // missing object warning below is printed for it.
    if (IsClearFlag(attribute, value)) {
        RemoveAttribute(kind, key, attribute);
        Changed();
        return TCL_OK;
    }
    if (IsNumericAttribute(attribute) && !ParseNumber(value))
        util_printf("Warning: set_attribute: %s \"%s\" of %s is no number: it is stored as it is\n",
                    attribute.c_str(), value.c_str(), key.c_str());
    // NULL is a normal case here: the constraint then goes into the store alone, under its key,
    // and the steps on the live object are skipped.
    void* object = FindObject(kind, key);
    if (!object)
        util_printf("Warning: set_attribute: the design has no %s %s: the constraint is kept for it\n",
                    kind == ConstraintKind::kPort  ? "port"
                    : kind == ConstraintKind::kNet ? "net"
                                                   : "view",
                    key.c_str());
    // The mark first: the attribute keeps the name as given.
    FollowMark(kind, object, attribute, true);
    // The store takes ports, nets and views alike. The live database gets the attribute only for
    // ports and nets, because a view shows its constraint through the mark alone.
    db::ConstraintStore::Get().Set(kind, key, attribute, value);
    if (object && kind != ConstraintKind::kView)
        db::SetAttribute(object, attribute, value);
    Changed();
    return TCL_OK;
}

// Whether the attribute was set is not checked: removing an absent one succeeds and still sends
// the event.
int RemoveAttributeCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    ConstraintKind kind;
    if (objc != 4 || !ParseKind(Tcl_GetString(objv[1]), kind))
        return Fail(interp, kRemoveUsage);
    const std::string key = Tcl_GetString(objv[2]), attribute = Tcl_GetString(objv[3]);
    if (!KeyOf(interp, kind, key, "remove_attribute"))
        return TCL_ERROR;
    Tcl_ResetResult(interp);
    RemoveAttribute(kind, key, attribute);
    Changed();
    return TCL_OK;
}

// The words after the command's own: -design, -from, -to (lists).
bool ParsePathWords(Tcl_Interp* interp, int first, int objc, Tcl_Obj* const objv[], std::string& view,
                    db::ConstraintPath& path) {
    // Options come as pairs of switch and value, so a switch left without a value ends in the
    // caller's usage error. A repeated option replaces the earlier one.
    for (int i = first; i < objc; i += 2) {
        const std::string option = Tcl_GetString(objv[i]);
        if (i + 1 >= objc)
            return false;
        if (option == "-design") {
            view = Tcl_GetString(objv[i + 1]);
            continue;
        }
        std::vector<std::string>* names = option == "-from" ? &path.from
                                          : option == "-to" ? &path.to
                                                            : nullptr;
        int count = 0;
        Tcl_Obj** elements = nullptr;
        // An unknown switch leaves names NULL, which must be tested first so that it is refused
        // before its value is read as a list.
        if (!names || Tcl_ListObjGetElements(interp, objv[i + 1], &count, &elements) != TCL_OK)
            return false;
        names->clear();
        for (int e = 0; e < count; ++e)
            names->push_back(Tcl_GetString(elements[e]));
    }
    // One of the two lists is enough, but an empty one counts as not given: -design with only
    // -from {} is refused.
    return !view.empty() && (!path.from.empty() || !path.to.empty());
}

int AddPath(Tcl_Interp* interp, const std::string& view, const db::ConstraintPath& path,
            const char* command) {
    if (!KeyOf(interp, ConstraintKind::kView, view, command))
        return TCL_ERROR;
    Tcl_ResetResult(interp);
    // Must stay a reference, since the new path is added in place. The lookup creates the view's
    // list when this is its first path.
    std::vector<db::ConstraintPath>& paths = db::ConstraintStore::Get().Paths()[view];
    // Running the same command again, as when a constraint file is replayed, does not add the path
    // twice.
    if (std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.push_back(path);
    Changed();
    return TCL_OK;
}

int SetFalsePathCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    std::string view;
    db::ConstraintPath path;
    // A false path is kept as a multicycle path of 10000 cycles, the same value at which
    // set_multicycle_path caps its number.
    path.cycles = 10000;
    if (!ParsePathWords(interp, 1, objc, objv, view, path))
        return Fail(interp, kFalsePathUsage);
    return AddPath(interp, view, path, "set_false_path");
}

int SetMulticyclePathCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    std::string view;
    db::ConstraintPath path;
    // Word 1 is the number of cycles, so the options start at word 2.
    if (objc < 2 || !ParsePathWords(interp, 2, objc, objv, view, path))
        return Fail(interp, kMulticycleUsage);
    const std::string cycles = Tcl_GetString(objv[1]);
    const std::optional<double> number = ParseNumber(cycles);
    // Returns before the view key is checked and before anything is stored: with 0.5 cycles the
    // command warns, succeeds and leaves the view's earlier paths alone.
    if (!number || *number < 1) {
        Tcl_ResetResult(interp);
        util_printf(
            "Warning: set_multicycle_path: \"%s\" is no number of cycles of at least 1: no path is set\n",
            cycles.c_str());
        return TCL_OK;
    }
    // The fraction is dropped and large numbers are cut before the cast, so they cannot overflow
    // the int: 2.9 gives 2 and 20000 gives 10000.
    path.cycles = *number >= 10000 ? 10000 : static_cast<int>(*number);
    return AddPath(interp, view, path, "set_multicycle_path");
}

int ClearPathsCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 3 || std::string(Tcl_GetString(objv[1])) != "-design")
        return Fail(interp, kClearPathsUsage);
    const std::string view = Tcl_GetString(objv[2]);
    if (!KeyOf(interp, ConstraintKind::kView, view, "clear_paths"))
        return TCL_ERROR;
    Tcl_ResetResult(interp);
    // False and multicycle paths share one list per view, so both kinds go. A view without paths
    // is no error.
    db::ConstraintStore::Get().Paths().erase(view);
    Changed();
    return TCL_OK;
}

int SetClockFrequencyCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if ((objc != 4 && objc != 6) || std::string(Tcl_GetString(objv[1])) != "-design")
        return Fail(interp, kClockUsage);
    db::ConstraintClock clock;
    if (objc == 6) {
        const std::string custom = Tcl_GetString(objv[5]);
        if (std::string(Tcl_GetString(objv[4])) != "-custom_delays" || (custom != "0" && custom != "1"))
            return Fail(interp, kClockUsage);
        clock.customDelays = custom == "1";
    }
    const std::string view = Tcl_GetString(objv[2]), mhz = Tcl_GetString(objv[3]);
    if (!KeyOf(interp, ConstraintKind::kView, view, "set_clock_frequency"))
        return TCL_ERROR;
    Tcl_ResetResult(interp);
    const std::optional<double> number = ParseNumber(mhz);
    // A negative or unreadable frequency does not stop the command: the clock keeps its default
    // frequency and still replaces what was stored for the view.
    if (number && *number >= 0)
        clock.mhz = *number;
    else
        util_printf(
            "Warning: set_clock_frequency: \"%s\" is no frequency in MHz: %s has no clock frequency\n",
            mhz.c_str(), view.c_str());
    // A clock equal to the default is kept as no entry at all. An unreadable frequency without
    // -custom_delays therefore erases the view's earlier clock.
    if (clock == db::ConstraintClock{})
        db::ConstraintStore::Get().Clocks().erase(view);
    else
        db::ConstraintStore::Get().Clocks()[view] = clock;
    Changed();
    return TCL_OK;
}

int SaveConstraintsCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2)
        return Fail(interp, kSaveUsage);
    std::string error;
    // On failure the writer's own text becomes the command's error. Saving alters no constraint,
    // so no change event is sent.
    if (!WriteConstraintFile(Tcl_GetString(objv[1]), error))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// The commands get no client data because their state is in the one ConstraintStore, not in the
// interpreter.
void InstallConstraintCommands(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "set_attribute", SetAttributeCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "remove_attribute", RemoveAttributeCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "set_false_path", SetFalsePathCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "set_multicycle_path", SetMulticyclePathCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "clear_paths", ClearPathsCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "set_clock_frequency", SetClockFrequencyCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "save_constraints", SaveConstraintsCommand, nullptr, nullptr);
}

// The functions above are local to this source, so this line is what makes them reachable from
// outside.
ZOROVURE_COMMAND_INSTALLER(InstallConstraintCommands);

} // namespace

} // namespace zorovure::constraints
