// The engine's overhead on optimizing a design of about 5,000 look-up tables
// for iCE40 against the same Yosys script run directly.
//
// Engine: `optimize -target ice40 -chip -hierarchy flatten` on the design read
// (the RTL stage read from its RTLIL, synth_ice40, the stages written as RTLIL
// and JSON, the JSON of both stages loaded into the database).
// Baseline: Yosys reading the same RTLIL and running synth_ice40, alone.
// Goal: the engine adds at most 10 percent.

#include "engine/api/hier.h"
#include "engine/api/zorovure.h"
#include "engine/flow/flow_state.h"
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

int LutCount(void* view) {
    int luts = 0;
    hier_gen_struct* insts = hier_gen_create_and_init(view, 3, 4);
    for (hier_gen_advance(insts); !hier_gen_is_done(insts); hier_gen_advance(insts))
        luts += std::string(hier_cell_get_name(hier_view_get_owner(
                    hier_inst_get_defining_view(hier_gen_get_current_element(insts))))) == "SB_LUT4";
    hier_gen_destroy(insts);
    return luts;
}

} // namespace

int main() {
    const auto yosys = FindYosys();
    if (!yosys)
        return 1;
    const fs::path home = EnterRegisterChainFolder("halvaro-bench-optimize", 80);
    util_set_IO_handler(Silent);
    Tcl_Interp* interp = Tcl_CreateInterp();
    if (Tcl_AppInit(interp) != TCL_OK ||
        qsmrRecordAndEval(interp, "read -design bench_top bench_top.v; load_library ice40") != TCL_OK) {
        std::fprintf(stderr, "engine read failed: %s\n", Tcl_GetStringResult(interp));
        return 1;
    }
    const std::string rtl = (home / "rtl.il").string();
    fs::copy_file(flow::FlowState::Get().rtl.carrier, rtl, fs::copy_options::overwrite_existing);
    const int runs = 5;
    std::vector<double> engine, baseline;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        if (qsmrRecordAndEval(
                interp, "optimize .work.bench_top.rtl -target ice40 -chip -hierarchy flatten") != TCL_OK) {
            std::fprintf(stderr, "engine optimize failed: %s\n", Tcl_GetStringResult(interp));
            return 1;
        }
        engine.push_back(Millis(Clock::now() - start));
        start = Clock::now();
        if (!Run(*yosys, {"-Q", "-T", "-q", "-p", "read_rtlil " + rtl + "; synth_ice40 -top bench_top"})) {
            std::fprintf(stderr, "baseline Yosys run failed\n");
            return 1;
        }
        baseline.push_back(Millis(Clock::now() - start));
    }
    std::printf("design: %d SB_LUT4 in the mapped view, %d runs each, interleaved\n",
                LutCount(app_get_present_design(0)), runs);
    std::printf("yosys alone (read_rtlil, synth_ice40): fastest %8.1f ms, median %8.1f ms\n",
                Minimum(baseline), Median(baseline));
    std::printf("engine optimize                     : fastest %8.1f ms, median %8.1f ms\n", Minimum(engine),
                Median(engine));
    std::printf("engine overhead: %+.1f%% fastest, %+.1f%% median (goal at most 10%%)\n",
                100.0 * (Minimum(engine) - Minimum(baseline)) / Minimum(baseline),
                100.0 * (Median(engine) - Median(baseline)) / Median(baseline));
    LeaveWorkingFolder(interp, home);
    return 0;
}
