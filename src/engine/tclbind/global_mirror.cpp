#include "engine/tclbind/global_mirror.h"

#include "engine/core/engine_interp.h"
#include "engine/core/global_table.h"

#include <string>

namespace zorovure {

namespace {

constexpr int kTraceFlags = TCL_TRACE_WRITES | TCL_TRACE_UNSETS | TCL_GLOBAL_ONLY;

// Set while the engine writes a mirror, so its own write is not checked again.
bool writing_back = false;

char* TraceProc(ClientData data, Tcl_Interp* interp, const char* name1, const char* name2, int flags);

void WriteMirror(Tcl_Interp* interp, const GlobalVariable& variable) {
    writing_back = true;
    Tcl_SetVar2(interp, variable.definition->name, nullptr, variable.TclText().c_str(), TCL_GLOBAL_ONLY);
    writing_back = false;
}

void Trace(Tcl_Interp* interp, GlobalVariable& variable) {
    Tcl_TraceVar2(interp, variable.definition->name, nullptr, kTraceFlags, TraceProc, &variable);
}

// A write that does not fit the type is undone and the `set` fails with the
// reason; a converted text (e.g. "true" for a boolean) is written back.
char* OnWrite(Tcl_Interp* interp, GlobalVariable& variable) {
    const char* text = Tcl_GetVar2(interp, variable.definition->name, nullptr, TCL_GLOBAL_ONLY);
    std::string written = text ? text : "";
    static std::string error;
    if (!GlobalTable::Instance().Assign(variable, written, &error, false)) {
        WriteMirror(interp, variable);
        return error.data();
    }
    if (variable.is_set && variable.value != written)
        WriteMirror(interp, variable);
    return nullptr;
}

// `unset` of an engine global leaves it unset, and the mirror comes back.
// Deleting an interpreter leaves the engine's values alone.
void OnUnset(Tcl_Interp* interp, GlobalVariable& variable, int flags) {
    if (flags & TCL_INTERP_DESTROYED)
        return;
    GlobalTable::Instance().Assign(variable, "", nullptr, false);
    WriteMirror(interp, variable);
    Trace(interp, variable);
}

char* TraceProc(ClientData data, Tcl_Interp* interp, const char*, const char*, int flags) {
    auto& variable = *static_cast<GlobalVariable*>(data);
    if (flags & TCL_TRACE_UNSETS) {
        OnUnset(interp, variable, flags);
        return nullptr;
    }
    return writing_back ? nullptr : OnWrite(interp, variable);
}

void OnEngineChange(const GlobalVariable& variable) {
    if (Tcl_Interp* interp = Interp())
        WriteMirror(interp, variable);
}

} // namespace

void MirrorGlobals(Tcl_Interp* interp) {
    GlobalTable& table = GlobalTable::Instance();
    for (GlobalVariable& variable : table.Variables()) {
        WriteMirror(interp, variable);
        Trace(interp, variable);
    }
    table.SetChangeListener(OnEngineChange);
}

} // namespace zorovure
