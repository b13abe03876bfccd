// Constraint files through the safe interpreter, on any text: whatever the
// file holds, nothing outside the constraint commands runs (no file is made,
// the working folder stays), a failure names the file and a line, and the
// engine's interpreter goes on working.

#include "common/test_environment.h"
#include "engine/api/zorovure.h"
#include "engine/flow/constraint_file.h"
#include "fuzz/common/fuzz_check.h"

#include <filesystem>
#include <tcl.h>

namespace {

namespace fs = std::filesystem;

Tcl_Interp* g_interp = nullptr;
std::string g_dir;

size_t EntriesOfFolder() {
    std::error_code ignored;
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(g_dir, ignored), fs::directory_iterator()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = halvaro_test::MakeScratchDir("constraint-fuzz");
    fs::current_path(g_dir);
    g_interp = Tcl_CreateInterp();
    Tcl_AppInit(g_interp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = halvaro_fuzz::Text(data, size);
    const int code = zorovure::flow::EvalConstraintText(g_interp, "fuzz.ctr", text);
    const std::string result = Tcl_GetStringResult(g_interp);
    FUZZ_CHECK(code == TCL_OK || result.rfind("Error: fuzz.ctr line ", 0) == 0, result);
    FUZZ_CHECK(fs::current_path().string() == g_dir, fs::current_path().string());
    FUZZ_CHECK(EntriesOfFolder() == 0, "a constraint file made a file");
    FUZZ_CHECK(Tcl_Eval(g_interp, "expr {6 * 7}") == TCL_OK &&
                   std::string(Tcl_GetStringResult(g_interp)) == "42",
               "the engine's interpreter no longer works");
    return 0;
}
