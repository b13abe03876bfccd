// Opening a project against reading its design again.
//
// The array multiplier of db_load, written by Yosys as gate-level Verilog, is
// read into the engine and saved as a project script with its design beside
// it. Yosys writes its gates as expressions, which read back as about half as
// many cells, so the multiplier is 32 bits wide here: about 6,200 gates in
// the engine, as db_load's 24 bits have in JSON. Then, interleaved in one run:
//   - the engine restores the project (restore_project_script: the
//     variables, the saved design loaded from its JSON);
//   - the engine reads and elaborates the Verilog (`read -dont_elaborate`,
//     `elaborate mul`: two Yosys runs), and reads it with elaboration in one
//     command (`read -design mul`: one Yosys run).
// Goal: restoring takes under a quarter of reading and elaborating.

#include "engine/api/hier.h"
#include "engine/api/zorovure.h"
#include "multiplier_design.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <tcl.h>
#include <vector>

namespace {

using namespace bench;
namespace fs = std::filesystem;

// Runs the commands from a clean engine; the time in ms, or -1 on failure.
double Timed(Tcl_Interp* interp, const std::vector<std::string>& commands) {
    qsmrRecordAndEval(interp, "clean_all");
    const auto start = Clock::now();
    for (const std::string& command : commands)
        if (qsmrRecordAndEval(interp, command.c_str()) != TCL_OK) {
            std::fprintf(stderr, "%s failed: %s\n", command.c_str(), Tcl_GetStringResult(interp));
            return -1;
        }
    return Millis(Clock::now() - start);
}

} // namespace

int main() {
    const auto yosys = FindYosys();
    if (!yosys)
        return 1;
    const fs::path dir = fs::temp_directory_path() / "halvaro-bench-project-restore";
    fs::remove_all(dir);
    const auto verilog = MakeMultiplier(*yosys, dir, "write_verilog -noattr", "mul_gates.v", 32);
    if (!verilog)
        return 1;
    // The engine keeps its command history in the working directory.
    fs::current_path(dir);
    util_set_IO_handler(Silent);
    Tcl_Interp* interp = Tcl_CreateInterp();
    if (Tcl_AppInit(interp) != TCL_OK)
        return 1;
    const std::string script = (dir / "mul.scr").string();
    const std::string readTwice = "read -format Verilog -dont_elaborate {" + *verilog + "}";
    const std::string readOnce = "read -format Verilog -design mul {" + *verilog + "}";
    if (Timed(interp, {readOnce, "set output_file mul.edf", "save_project_script {" + script + "}"}) < 0)
        return 1;
    const int instances = hier_view_num_of_insts(app_get_present_design(0));

    const int runs = 7;
    std::vector<double> restore, readElaborate, read;
    for (int run = 0; run < runs; ++run) {
        restore.push_back(Timed(interp, {"restore_project_script {" + script + "}"}));
        readElaborate.push_back(Timed(interp, {readTwice, "elaborate mul"}));
        read.push_back(Timed(interp, {readOnce}));
        if (restore.back() < 0 || readElaborate.back() < 0 || read.back() < 0)
            return 1;
    }
    const double restoreMs = Median(restore);
    std::printf("multiplier: %d instances, %d runs each, interleaved (medians)\n", instances, runs);
    std::printf("read -dont_elaborate + elaborate: %8.1f ms\n", Median(readElaborate));
    std::printf("read with elaboration           : %8.1f ms\n", Median(read));
    std::printf("restore_project_script          : %8.1f ms\n", restoreMs);
    std::printf("restore / (read + elaborate): %.3f (goal under 0.25); restore / read alone: %.3f\n",
                restoreMs / Median(readElaborate), restoreMs / Median(read));
    LeaveWorkingFolder(interp, dir);
    return 0;
}
