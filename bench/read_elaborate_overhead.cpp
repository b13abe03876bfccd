// The engine's overhead on reading and elaborating the demonstration design
// against the same tool runs made directly.
//
// Engine: `read -format VHDL -dont_elaborate {traffic.vhd blink.vhd}` and
// `read -design demo_top {fifo.v demo_top.v}` in an interpreter with the
// engine installed (GHDL analysis; GHDL synthesis of the two entities, run
// at the same time, with a raw GHDL netlist of each beside them, used where
// the entity's Verilog has a case without default; one Yosys elaboration,
// in a Yosys started while GHDL works; the JSON load into the database).
// Baseline: the same GHDL and Yosys jobs run one after the other by
// themselves, the raw netlist made where the engine needs it and the
// defaults put back the same way.
// Timed: each side's whole read, interleaved, from a cleaned engine.
// Goal: the engine adds at most 10 percent.

#include "engine/api/hier.h"
#include "engine/api/zorovure.h"
#include "engine/flow/ghdl_case_defaults.h"
#include "engine/runner/tool_runner.h"
#include "timed_runs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tcl.h>
#include <vector>

namespace {

using namespace bench;
using namespace zorovure;
namespace fs = std::filesystem;

// The tool runs the engine makes for the demo, made directly.
bool Baseline(const std::string& ghdl, const std::string& yosys, const std::string& demo,
              const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir / "work");
    const std::vector<std::string> common{"--std=08", "--workdir=" + (dir / "work").string(), "--work=work"};
    std::vector<std::string> analyse{"-a"};
    analyse.insert(analyse.end(), common.begin(), common.end());
    analyse.insert(analyse.end(), {demo + "/traffic.vhd", demo + "/blink.vhd"});
    if (!Run(ghdl, analyse))
        return false;
    std::vector<std::string> script;
    for (const char* unit : {"traffic", "blink_counter"}) {
        std::vector<std::string> synth{"--synth"};
        synth.insert(synth.end(), common.begin(), common.end());
        synth.insert(synth.end(), {"--out=verilog", unit});
        std::vector<std::string> verilog;
        if (!Run(ghdl, synth, &verilog))
            return false;
        if (flow::HasCaseWithoutDefault(verilog)) {
            std::replace(synth.begin(), synth.end(), std::string("--out=verilog"), std::string("--out=raw"));
            std::vector<std::string> raw;
            if (!Run(ghdl, synth, &raw))
                return false;
            flow::AddCaseDefaults(verilog, raw);
        }
        const std::string file = (dir / (std::string(unit) + ".v")).string();
        FILE* out = std::fopen(file.c_str(), "w");
        for (const auto& line : verilog)
            std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
        script.push_back("read_verilog -sv -overwrite " + file);
    }
    std::string text = "read_verilog -sv -overwrite " + demo + "/fifo.v " + demo + "/demo_top.v";
    for (const auto& line : script)
        text += "; " + line;
    text += "; hierarchy -check -top demo_top; proc; opt_clean; write_rtlil " + (dir / "d.il").string() +
            "; write_json " + (dir / "d.json").string();
    return Run(yosys, {"-Q", "-T", "-q", "-p", text});
}

} // namespace

int main() {
    const auto ghdl = runner::FindProgram("ghdl", "HALVARO_GHDL");
    const auto yosys = runner::FindProgram("yosys", "HALVARO_YOSYS");
    if (!ghdl || !yosys) {
        std::fprintf(stderr, "ghdl or yosys not found\n");
        return 1;
    }
    const std::string demo = std::string(HALVARO_INSTALL_ROOT) + "/demo";
    const fs::path dir = fs::temp_directory_path() / "halvaro-bench-overhead";
    const fs::path home = fs::temp_directory_path() / "halvaro-bench-overhead-cwd";
    fs::create_directories(home);
    // The engine keeps its command history in the working directory.
    fs::current_path(home);
    util_set_IO_handler(Silent);
    Tcl_Interp* interp = Tcl_CreateInterp();
    if (Tcl_AppInit(interp) != TCL_OK)
        return 1;
    const std::string vhdl =
        "read -format VHDL -dont_elaborate {" + demo + "/traffic.vhd " + demo + "/blink.vhd}";
    const std::string verilog =
        "read -format Verilog -design demo_top {" + demo + "/fifo.v " + demo + "/demo_top.v}";
    const int runs = 21;
    std::vector<double> engine, baseline;
    for (int run = 0; run < runs; ++run) {
        qsmrRecordAndEval(interp, "clean_all");
        auto start = Clock::now();
        if (qsmrRecordAndEval(interp, vhdl.c_str()) != TCL_OK ||
            qsmrRecordAndEval(interp, verilog.c_str()) != TCL_OK) {
            std::fprintf(stderr, "engine read failed: %s\n", Tcl_GetStringResult(interp));
            return 1;
        }
        engine.push_back(Millis(Clock::now() - start));
        start = Clock::now();
        if (!Baseline(*ghdl, *yosys, demo, dir)) {
            std::fprintf(stderr, "baseline tool runs failed\n");
            return 1;
        }
        baseline.push_back(Millis(Clock::now() - start));
    }
    // The tools' own times vary by several milliseconds from run to run; the
    // fastest run of each side shows the cost that is always there.
    std::printf("demo design: %d instances in the top view, %d runs each, interleaved\n",
                hier_view_num_of_insts(app_get_present_design(0)), runs);
    std::printf("tools alone (ghdl -a, ghdl --synth [+raw], yosys) : fastest %6.1f ms, median %6.1f ms\n",
                Minimum(baseline), Median(baseline));
    std::printf("engine read + elaborate                           : fastest %6.1f ms, median %6.1f ms\n",
                Minimum(engine), Median(engine));
    std::printf("engine overhead: %+.1f%% fastest, %+.1f%% median (goal at most 10%%)\n",
                100.0 * (Minimum(engine) - Minimum(baseline)) / Minimum(baseline),
                100.0 * (Median(engine) - Median(baseline)) / Median(baseline));
    Cleanup(nullptr, interp, 0, nullptr);
    Tcl_DeleteInterp(interp);
    fs::remove_all(dir);
    fs::remove_all(home);
    return 0;
}
