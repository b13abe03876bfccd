// What a cross-probe peer sends, on any bytes: the link's reader takes it
// as data only (nothing runs, no file is made), hands the engine only the
// two commands it knows with their words, drops a line over the limit, and
// says nothing longer than a short excerpt.

#include "common/test_environment.h"
#include "fuzz/common/fuzz_check.h"

#include <filesystem>
#include <tcl.h>

namespace {

namespace fs = std::filesystem;

Tcl_Interp* g_interp = nullptr;
std::string g_dir;

constexpr const char* kSetUp = R"(
source [file join $::installRoot data engine core.tcl]
set qsmr_peer_line_limit 64
proc gui_select {args} { lappend ::asked [list select {*}$args] }
proc gui_edit_files {args} { lappend ::asked [list edit {*}$args] }
rename puts qsmr_fuzz_puts
proc puts {args} { lappend ::said [lindex $args end] }
)";

// Feeds the bytes through a pipe the way a socket brings them, until the
// reader sees the end and closes it.
constexpr const char* kFeed = R"(
set ::asked {}
set ::said {}
lassign [chan pipe] reader writer
fconfigure $reader -blocking 0 -translation binary
fconfigure $writer -translation binary
qsmr_fuzz_puts -nonewline $writer $::input
close $writer
fconfigure $reader -translation lf -encoding utf-8
while {$reader in [chan names]} {
    qsmr_read_peer $reader
}
)";

bool KnownCommand(Tcl_Interp* interp, Tcl_Obj* asked) {
    int count = 0;
    Tcl_Obj** words = nullptr;
    if (Tcl_ListObjGetElements(interp, asked, &count, &words) != TCL_OK)
        return false;
    const std::string kind = count > 0 ? Tcl_GetString(words[0]) : "";
    return (kind == "select" && count == 2) || (kind == "edit" && count == 4);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = halvaro_test::MakeScratchDir("peer-fuzz");
    fs::current_path(g_dir);
    g_interp = Tcl_CreateInterp();
    Tcl_SetVar(g_interp, "installRoot", HALVARO_INSTALL_ROOT, TCL_GLOBAL_ONLY);
    FUZZ_CHECK(Tcl_Eval(g_interp, kSetUp) == TCL_OK, Tcl_GetStringResult(g_interp));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tcl_SetVar2Ex(g_interp, "input", nullptr, Tcl_NewByteArrayObj(data, static_cast<int>(size)),
                  TCL_GLOBAL_ONLY);
    FUZZ_CHECK(Tcl_Eval(g_interp, kFeed) == TCL_OK, Tcl_GetStringResult(g_interp));
    Tcl_Obj* asked = Tcl_GetVar2Ex(g_interp, "asked", nullptr, TCL_GLOBAL_ONLY);
    int count = 0;
    Tcl_Obj** commands = nullptr;
    FUZZ_CHECK(Tcl_ListObjGetElements(g_interp, asked, &count, &commands) == TCL_OK, "asked");
    for (int i = 0; i < count; ++i)
        FUZZ_CHECK(KnownCommand(g_interp, commands[i]), Tcl_GetString(commands[i]));
    Tcl_Obj* said = Tcl_GetVar2Ex(g_interp, "said", nullptr, TCL_GLOBAL_ONLY);
    FUZZ_CHECK(Tcl_ListObjGetElements(g_interp, said, &count, &commands) == TCL_OK, "said");
    for (int i = 0; i < count; ++i)
        FUZZ_CHECK(Tcl_GetCharLength(commands[i]) < 400, Tcl_GetString(commands[i]));
    std::error_code ignored;
    FUZZ_CHECK(fs::directory_iterator(g_dir, ignored) == fs::directory_iterator(), "a peer line made a file");
    return 0;
}
