/*
 * Sources the .tcl files of the install root's data/engine folder and gathers the failures into
 * one message. A folder that cannot be read to its end is a failure too, but the scripts listed up
 * to then are still sourced before the call returns TCL_ERROR.
 */
#include "engine/tclbind/script_library.h"

#include "engine/core/install_root.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zorovure {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Scripts(const fs::path& folder, std::error_code& error) {
    std::vector<fs::path> scripts;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".tcl" && it->is_regular_file(error))
            scripts.push_back(it->path());
    // A directory is listed in no particular order; sorting makes the load order the same
    // everywhere.
    std::sort(scripts.begin(), scripts.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return scripts;
}

// Sourced at global level, read as UTF-8 whatever the system encoding.
bool Source(Tcl_Interp* interp, const fs::path& script, std::string& failures) {
    Tcl_Obj* path = Tcl_NewStringObj(script.generic_string().c_str(), -1);
    // Tcl's file system calls need a path object whose reference the caller holds while they run.
    Tcl_IncrRefCount(path);
    int code = Tcl_FSEvalFileEx(interp, path, "utf-8");
    Tcl_DecrRefCount(path);
    if (code == TCL_OK)
        return true;
    failures += (failures.empty() ? "" : "\n") + script.generic_string() + ": " + Tcl_GetStringResult(interp);
    return false;
}

} // namespace

int SourceScriptLibrary(Tcl_Interp* interp) {
    fs::path folder = fs::path(InstallRoot()) / "data" / "engine";
    std::error_code error;
    std::vector<fs::path> scripts = Scripts(folder, error);
    std::string failures;
    if (error)
        failures = "cannot read the engine scripts in " + folder.generic_string() + ": " + error.message();
    for (const fs::path& script : scripts)
        Source(interp, script, failures);
    // Drops whatever the last script left as its result; the failure texts have already been
    // copied out.
    Tcl_ResetResult(interp);
    if (failures.empty())
        return TCL_OK;
    Tcl_SetObjResult(interp, Tcl_NewStringObj(failures.c_str(), -1));
    return TCL_ERROR;
}

} // namespace zorovure
