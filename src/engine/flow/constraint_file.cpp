/*
 * Runs constraint Tcl in a child interpreter made for that one call and lets it act on the engine
 * through a few forwarded names. Both entry points build a ConstraintInterp, check Safe(),
 * evaluate, and hand any code but TCL_OK or TCL_RETURN to Failed. While the text runs, the
 * constraint commands pass through ForwardConstraint and writes to the delay variables through
 * ForwardDelay. Their effects reach the engine at once, so a later failing line does not undo
 * them.
 */
#include "engine/flow/constraint_file.h"

#include "engine/flow/constraint_limits.h"
#include "engine/flow/tcl_words.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace zorovure::flow {

namespace {

// What save_constraints writes, and all a constraint file may reach of the
// engine.
constexpr const char* kConstraintCommands[] = {"set_attribute",  "remove_attribute",
                                               "set_false_path", "set_multicycle_path",
                                               "clear_paths",    "set_clock_frequency"};
// Each is copied from the engine at the start and then traced, so the file reads the engine's
// value and its writes go back there.
constexpr const char* kDelayVariables[] = {"input2register", "register2register", "register2output",
                                           "input2output"};
// Safe, but they wait, sleep or nest interpreters, or make large values from
// small ones in one step (compressed data, binary counts): no constraint
// needs them.
constexpr const char* kHiddenCommands[] = {"after", "vwait", "update", "interp", "zlib", "binary"};

// Tcl holds the addresses of this object and of its forwards_ as client data, so it can be neither
// copied nor moved while the child exists.
class ConstraintInterp {
public:
    explicit ConstraintInterp(Tcl_Interp* engine);
    ~ConstraintInterp();
    ConstraintInterp(const ConstraintInterp&) = delete;
    ConstraintInterp& operator=(const ConstraintInterp&) = delete;

    Tcl_Interp* Safe() const { return safe_; }
    // The engine's result for a failed evaluation of `name`.
    int Failed(const std::string& name);

private:
    struct Forward {
        ConstraintInterp* self;
        const char* command;
    };
    static int ForwardConstraint(ClientData data, Tcl_Interp* safe, int objc, Tcl_Obj* const objv[]);
    static char* ForwardDelay(ClientData data, Tcl_Interp* safe, const char* name, const char* index,
                              int flags);
    void TraceDelay(const char* name);

    Tcl_Interp* engine_;
    // Null when the child could not be made; limits_ is then null too, and the reason stands in
    // the engine's result.
    Tcl_Interp* safe_ = nullptr;
    std::unique_ptr<ConstraintLimits> limits_;
    std::vector<Forward> forwards_;
    std::string name_;
    // Tcl reads the message after ForwardDelay has returned, so the text must outlive that call.
    std::string traceError_;
};

// Tcl calls "unknown" with the original words behind it: "exec ls" arrives as "unknown exec ls",
// so the refused name is objv[1]. Hidden commands end up here too.
int RefuseConstraintCommand(ClientData, Tcl_Interp* safe, int objc, Tcl_Obj* const objv[]) {
    const std::string name = objc > 1 ? Tcl_GetString(objv[1]) : "";
    const std::string message = name +
                                " is not a constraint command: a constraint file may use set_attribute, "
                                "remove_attribute, set_false_path, set_multicycle_path, clear_paths, "
                                "set_clock_frequency and plain Tcl";
    Tcl_SetObjResult(safe, Tcl_NewStringObj(message.c_str(), -1));
    return TCL_ERROR;
}

// Gives every child a new name, since Tcl refuses a name already taken in the engine's
// interpreter.
int g_constraintInterps = 0;

ConstraintInterp::ConstraintInterp(Tcl_Interp* engine)
    : engine_(engine), name_("_constraint_file" + std::to_string(++g_constraintInterps)) {
    // The final 1 asks for a safe interpreter, in which Tcl hides commands such as exec, open and
    // source.
    safe_ = Tcl_CreateSlave(engine_, name_.c_str(), 1);
    if (!safe_)
        return;
    for (const char* command : kHiddenCommands)
        Tcl_HideCommand(safe_, command, command);
    // The vector is filled before any address is taken: a later push_back could move the elements
    // and leave Tcl with dangling client data.
    for (const char* command : kConstraintCommands)
        forwards_.push_back({this, command});
    for (Forward& forward : forwards_)
        Tcl_CreateObjCommand(safe_, forward.command, ForwardConstraint, &forward, nullptr);
    Tcl_CreateObjCommand(safe_, "unknown", RefuseConstraintCommand, nullptr, nullptr);
    for (const char* name : kDelayVariables) {
        // The value is copied before the trace is set, so this first write does not go back to the
        // engine. A variable the engine lacks stays unset here but is still traced.
        if (const char* value = Tcl_GetVar2(engine_, name, nullptr, TCL_GLOBAL_ONLY))
            Tcl_SetVar2(safe_, name, nullptr, value, TCL_GLOBAL_ONLY);
        TraceDelay(name);
    }
    // Comes last because the file's time starts to run here.
    limits_ = std::make_unique<ConstraintLimits>(safe_);
}

ConstraintInterp::~ConstraintInterp() {
    // The body runs before the members are destroyed, so the child goes while the forwards_ and
    // limits_ it points to still exist.
    if (safe_)
        Tcl_DeleteInterp(safe_);
}

// The engine's command of that name, even when the file renamed it, run at
// its global level; its time is the engine's.
int ConstraintInterp::ForwardConstraint(ClientData data, Tcl_Interp* safe, int objc, Tcl_Obj* const objv[]) {
    const Forward& forward = *static_cast<Forward*>(data);
    ConstraintInterp* self = forward.self;
    // Only the first word is replaced, so only it needs a reference of its own; the caller holds
    // the others.
    std::vector<Tcl_Obj*> words(objv, objv + objc);
    words[0] = Tcl_NewStringObj(forward.command, -1);
    Tcl_IncrRefCount(words[0]);
    const auto start = std::chrono::steady_clock::now();
    const int code = Tcl_EvalObjv(self->engine_, objc, words.data(), TCL_EVAL_GLOBAL);
    // Moves the child's deadline by what the engine took: after a command of 3 seconds the file
    // may run 3 seconds longer.
    self->limits_->Excuse(std::chrono::steady_clock::now() - start);
    Tcl_DecrRefCount(words[0]);
    Tcl_Obj* result = Tcl_GetObjResult(self->engine_);
    // The reset drops the engine's hold on its result, so without this reference the object could
    // be freed before the child gets it.
    Tcl_IncrRefCount(result);
    Tcl_ResetResult(self->engine_);
    Tcl_SetObjResult(safe, result);
    Tcl_DecrRefCount(result);
    return code;
}

void ConstraintInterp::TraceDelay(const char* name) {
    Tcl_TraceVar2(safe_, name, nullptr, TCL_GLOBAL_ONLY | TCL_TRACE_WRITES | TCL_TRACE_UNSETS, ForwardDelay,
                  this);
}

// A delay variable set in the file is the engine's: its checks apply and
// the value stays after the file.
char* ConstraintInterp::ForwardDelay(ClientData data, Tcl_Interp* safe, const char* name, const char* index,
                                     int flags) {
    auto* self = static_cast<ConstraintInterp*>(data);
    // Deleting the child unsets its variables as well; no trace is to be set again then.
    if (flags & TCL_INTERP_DESTROYED)
        return nullptr;
    if (flags & TCL_TRACE_UNSETS) {
        // Unsetting drops the traces; the next set must still reach the engine.
        if (flags & TCL_TRACE_DESTROYED)
            self->TraceDelay(name);
        return nullptr;
    }
    const char* value = index ? nullptr : Tcl_GetVar2(safe, name, nullptr, TCL_GLOBAL_ONLY);
    // The engine's own traces on the variable may refuse the value; the flag leaves their message
    // as the engine's result, which is passed on below.
    if (!value || Tcl_SetVar2(self->engine_, name, nullptr, value, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG))
        return nullptr;
    self->traceError_ = Tcl_GetStringResult(self->engine_);
    Tcl_ResetResult(self->engine_);
    // A non-null return from a write trace makes the set in the file fail with this text.
    return self->traceError_.data();
}

int ConstraintInterp::Failed(const std::string& name) {
    if (!safe_)
        return flow::Fail(engine_, "Error: " + name + ": " + Tcl_GetStringResult(engine_));
    std::string reason = limits_->Reason();
    if (reason.empty())
        reason = Tcl_GetStringResult(safe_);
    if (reason.rfind("Error: ", 0) == 0)
        reason.erase(0, 7);
    return flow::Fail(engine_,
                      "Error: " + name + " line " + std::to_string(Tcl_GetErrorLine(safe_)) + ": " + reason);
}

} // namespace

int SourceConstraintFile(Tcl_Interp* interp, const std::string& file, const char* encoding) {
    std::error_code unreadable;
    // With the error_code a path that cannot be examined gives false instead of an exception, and
    // ends like a missing file or a folder.
    if (!std::filesystem::is_regular_file(file, unreadable))
        return flow::Fail(interp, "Error: File not found: " + file);
    ConstraintInterp constraints(interp);
    if (!constraints.Safe())
        return constraints.Failed(file);
    Tcl_Obj* path = Tcl_NewStringObj(file.c_str(), -1);
    // Tcl needs the path object to be held by the caller during the evaluation.
    Tcl_IncrRefCount(path);
    const int code = Tcl_FSEvalFileEx(constraints.Safe(), path, encoding);
    Tcl_DecrRefCount(path);
    // A return at the top level ends the file early and counts as success.
    if (code != TCL_OK && code != TCL_RETURN)
        return constraints.Failed(file);
    // Clears what forwarded commands may have left, so success gives the caller an empty result.
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int EvalConstraintText(Tcl_Interp* interp, const std::string& name, const std::string& text) {
    ConstraintInterp constraints(interp);
    if (!constraints.Safe())
        return constraints.Failed(name);
    const int code =
        Tcl_EvalEx(constraints.Safe(), text.data(), static_cast<int>(text.size()), TCL_EVAL_GLOBAL);
    if (code != TCL_OK && code != TCL_RETURN)
        return constraints.Failed(name);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

} // namespace zorovure::flow
