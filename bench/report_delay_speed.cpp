// The engine's static timing against Yosys' sta pass on the same flattened
// iCE40 netlist of about 6,000 cells.
//
// Yosys: the time of its sta pass alone, as the difference of the medians of
// the same run (read the netlist and the iCE40 cell library with its specify
// data) with and without sta, interleaved.
// The design: 48 registers of bench/timed_runs.h's chain, mapped for iCE40.
// Engine: `report_delay -num_paths 10` on the mapped design; the first
// analysis builds the timing graph (forced anew for each run by switching
// delay_break_loops, which changes nothing on this loop-free design), a
// repeated one on the unchanged design reuses it.
// Goals: the first analysis at most 0.1 of Yosys' pass, a repeated one at most
// 0.01. The program prints the figures and the ratios; it asserts nothing.

#include "engine/api/hier.h"
#include "engine/api/zorovure.h"
#include "engine/runner/tool_runner.h"
#include "timed_runs.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <tcl.h>
#include <vector>

namespace {

using namespace bench;
using namespace zorovure;
namespace fs = std::filesystem;

double TimedEval(Tcl_Interp* interp, const std::string& command) {
    const auto start = Clock::now();
    if (!Eval(interp, command))
        std::exit(1);
    return Millis(Clock::now() - start);
}

} // namespace

int main() {
    const auto yosys = FindYosys();
    if (!yosys)
        return 1;
    const fs::path home = EnterRegisterChainFolder("halvaro-bench-report-delay", 48);
    util_set_IO_handler(Silent);
    Tcl_Interp* interp = Tcl_CreateInterp();
    if (Tcl_AppInit(interp) != TCL_OK || !MapRegisterChain(interp))
        return 1;
    const int cells = hier_view_num_of_insts(app_get_present_design(0));

    const std::string read = "read_json mapped.json; read_verilog -overwrite -lib -specify -DICE40_HX "
                             "+/ice40/cells_sim.v; hierarchy -top bench_top";
    const int runs = 7;
    std::vector<double> without, with, first, repeated;
    for (int run = 0; run < runs; ++run) {
        for (const bool sta : {false, true}) {
            const auto start = Clock::now();
            if (!Run(*yosys, {"-q", "-p", read + (sta ? "; sta" : "")})) {
                std::fprintf(stderr, "Yosys run failed\n");
                return 1;
            }
            (sta ? with : without).push_back(Millis(Clock::now() - start));
        }
        Eval(interp, std::string("set delay_break_loops ") + (run % 2 ? "TRUE" : "FALSE"));
        first.push_back(TimedEval(interp, "report_delay -num_paths 10"));
        repeated.push_back(TimedEval(interp, "report_delay -num_paths 10"));
    }
    const double pass = Median(with) - Median(without);
    std::printf("design: %d cells in the mapped view, %d runs each, interleaved\n", cells, runs);
    std::printf("yosys run without sta     : median %8.1f ms\n", Median(without));
    std::printf("yosys run with sta        : median %8.1f ms\n", Median(with));
    std::printf("yosys sta pass            : %8.1f ms (difference of the medians)\n", pass);
    std::printf("engine first report_delay : median %8.2f ms, fastest %8.2f ms\n", Median(first),
                Minimum(first));
    std::printf("engine repeated           : median %8.3f ms, fastest %8.3f ms\n", Median(repeated),
                Minimum(repeated));
    std::printf("first / sta pass          : %.3f (goal at most 0.1)\n", Median(first) / pass);
    std::printf("repeated / sta pass       : %.4f (goal at most 0.01)\n", Median(repeated) / pass);
    LeaveWorkingFolder(interp, home);
    return 0;
}
