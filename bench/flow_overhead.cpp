// The whole flow of the demonstration design to an iCE40 bitstream, run as a
// designer runs it without a screen, against the same tools run by hand.
//
// Halvaro: `halvaro -log=run.log -script flow.tcl` on Qt's offscreen platform,
// the script setting part iCE40HX8K and package CT256, reading the demo (the
// VHDL files with -dont_elaborate, then the Verilog files with -design
// demo_top), `optimize -target ice40`, `write -format EDIF demo_top.edf`,
// `place_and_route demo_top.edf -target ice40` and `exit -force`.
// By hand: the tool runs a designer needs for the same files (the EDIF
// netlist, the bitstream as .asc and .bin, nextpnr's log as the report and
// its timing figures):
//   ghdl -a --std=08 of both VHDL files;
//   ghdl --synth --std=08 --out=verilog of each entity, and --out=raw where a
//     case has no default, put back as the engine does (without it the state
//     machine reads as a latch and nextpnr stops on its loop);
//   one yosys: read_verilog -sv of the four Verilog files,
//     synth_ice40 -top demo_top -device hx, write_edif -pvector bra (the
//     engine's default edif_write_arrays), write_json;
//   nextpnr-ice40 --hx8k --package ct256 --json --asc --report, its log
//     written as the report;
//   icepack of the .asc into the .bin.
// Timed: each side whole, from the start of its first program to the end of
// its last one (Halvaro: start-up, the flow and exit), each run in a new
// folder holding only the four sources (copying them is not timed); pairs
// interleaved, the side that goes first alternating. The program's start and
// exit alone (a script of `exit -force`) is timed too, to show its share, and
// so is qt_start_floor: a Qt program linked with the same libraries that only
// shows a main window and ends, the share any such program pays.
// Goal: Halvaro takes at most 1.05 times the tools by hand (medians). The
// median of the pairs' own ratios is printed too: it is the steadier figure
// on a machine whose speed drifts from minute to minute.

#include "engine/flow/ghdl_case_defaults.h"
#include "engine/runner/tool_runner.h"
#include "timed_runs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace bench;
namespace fs = std::filesystem;
namespace runner = zorovure::runner;

struct Tools {
    std::string ghdl, yosys, nextpnr, icepack;
};

std::optional<Tools> FindTools() {
    const auto ghdl = runner::FindProgram("ghdl", "HALVARO_GHDL");
    const auto yosys = runner::FindProgram("yosys", "HALVARO_YOSYS");
    const auto nextpnr = runner::FindProgram("nextpnr-ice40", "HALVARO_NEXTPNR_ICE40");
    const auto icepack = runner::FindProgram("icepack", "HALVARO_ICEPACK");
    if (!ghdl || !yosys || !nextpnr || !icepack)
        return std::nullopt;
    return Tools{*ghdl, *yosys, *nextpnr, *icepack};
}

bool WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const auto& line : lines)
        out << line << '\n';
    return static_cast<bool>(out);
}

// A new folder holding the demo's four sources, made the current one.
fs::path FreshFolder(const fs::path& root, const std::string& name) {
    const fs::path dir = root / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path demo = fs::path(HALVARO_INSTALL_ROOT) / "demo";
    for (const char* source : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
        fs::copy_file(demo / source, dir / source);
    fs::current_path(dir);
    return dir;
}

// GHDL's Verilog of an entity, with the case defaults put back where needed.
bool SynthesizeEntity(const Tools& tools, const std::vector<std::string>& common, const std::string& unit) {
    std::vector<std::string> synth{"--synth"};
    synth.insert(synth.end(), common.begin(), common.end());
    synth.insert(synth.end(), {"--out=verilog", unit});
    std::vector<std::string> verilog;
    if (!Run(tools.ghdl, synth, &verilog))
        return false;
    if (zorovure::flow::HasCaseWithoutDefault(verilog)) {
        synth[synth.size() - 2] = "--out=raw";
        std::vector<std::string> raw;
        if (!Run(tools.ghdl, synth, &raw))
            return false;
        zorovure::flow::AddCaseDefaults(verilog, raw);
    }
    return WriteLines(unit + ".v", verilog);
}

bool ByHand(const Tools& tools) {
    fs::create_directories("work");
    const std::vector<std::string> common{"--std=08", "--workdir=work", "--work=work"};
    std::vector<std::string> analyse{"-a"};
    analyse.insert(analyse.end(), common.begin(), common.end());
    analyse.insert(analyse.end(), {"traffic.vhd", "blink.vhd"});
    if (!Run(tools.ghdl, analyse) || !SynthesizeEntity(tools, common, "traffic") ||
        !SynthesizeEntity(tools, common, "blink_counter"))
        return false;
    if (!Run(tools.yosys, {"-Q", "-T", "-q", "-p",
                           "read_verilog -sv fifo.v demo_top.v traffic.v blink_counter.v; "
                           "synth_ice40 -top demo_top -device hx; write_edif -pvector bra demo_top.edf; "
                           "write_json demo_top.json"}))
        return false;
    std::vector<std::string> log;
    const runner::RunResult placed = runner::RunTool(
        tools.nextpnr,
        {"--hx8k", "--package", "ct256", "--json", "demo_top.json", "--asc", "demo_top.asc", "--report",
         "demo_top.twr.json"},
        [&](std::string_view line) { log.emplace_back(line); },
        [&](std::string_view line) { log.emplace_back(line); });
    return placed.started && placed.exitCode == 0 && WriteLines("demo_top.par", log) &&
           Run(tools.icepack, {"demo_top.asc", "demo_top.bin"});
}

bool Halvaro(const std::string& script) {
    std::ofstream("flow.tcl") << script;
    return Run(HALVARO_PROGRAM, {"-log=run.log", "-script", "flow.tcl"});
}

const char* const kFlow = "set part iCE40HX8K\n"
                          "set package CT256\n"
                          "read -format VHDL -dont_elaborate { traffic.vhd blink.vhd }\n"
                          "read -format Verilog -design demo_top { fifo.v demo_top.v }\n"
                          "optimize -target ice40\n"
                          "write -format EDIF demo_top.edf\n"
                          "place_and_route demo_top.edf -target ice40\n"
                          "exit -force\n";

bool Bitstream() {
    std::error_code code;
    return fs::file_size("demo_top.bin", code) > 0 && !code && fs::exists("demo_top.edf");
}

void Print(const char* what, const std::vector<double>& times) {
    std::printf("%-44s: median %7.1f ms, min %7.1f, max %7.1f\n", what, Median(times), Minimum(times),
                Maximum(times));
}

// Program settings go below the benchmark's folder, not the user's.
void QuietEnvironment(const fs::path& home) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (home / "system").c_str(), 1);
    unsetenv("QUASMIR");
}

} // namespace

int main(int argc, char** argv) {
    const auto tools = FindTools();
    if (!tools) {
        std::fprintf(stderr, "ghdl, yosys, nextpnr-ice40 or icepack not found\n");
        return 1;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const fs::path root = fs::temp_directory_path() / "halvaro-bench-flow";
    fs::create_directories(root / "home");
    QuietEnvironment(root / "home");
    std::vector<double> halvaro, byHand, startExit, qtFloor;
    for (int run = 0; run < runs; ++run) {
        for (int side = 0; side < 2; ++side) {
            const bool program = (run + side) % 2 == 0;
            FreshFolder(root, program ? "halvaro" : "by_hand");
            const auto start = Clock::now();
            const bool ok = program ? Halvaro(kFlow) : ByHand(*tools);
            const double ms = Millis(Clock::now() - start);
            if (!ok || !Bitstream()) {
                std::fprintf(stderr, "%s failed in %s\n", program ? "halvaro" : "the tools by hand",
                             fs::current_path().c_str());
                return 1;
            }
            (program ? halvaro : byHand).push_back(ms);
        }
        FreshFolder(root, "start_exit");
        const auto start = Clock::now();
        if (!Halvaro("exit -force\n")) {
            std::fprintf(stderr, "halvaro did not start and exit\n");
            return 1;
        }
        startExit.push_back(Millis(Clock::now() - start));
        const auto floorStart = Clock::now();
        if (!Run(QT_START_FLOOR, {})) {
            std::fprintf(stderr, "qt_start_floor did not start and exit\n");
            return 1;
        }
        qtFloor.push_back(Millis(Clock::now() - floorStart));
    }
    std::printf("demo design to an iCE40HX8K bitstream, %d runs each, interleaved\n", runs);
    Print("tools by hand (ghdl, yosys, nextpnr, icepack)", byHand);
    Print("halvaro -script (read .. place_and_route)", halvaro);
    Print("halvaro start and exit alone (exit -force)", startExit);
    Print("a Qt window alone, same libraries (floor)", qtFloor);
    std::printf("halvaro / by hand: %.3f median, %.3f fastest (goal at most 1.05)\n",
                Median(halvaro) / Median(byHand), Minimum(halvaro) / Minimum(byHand));
    // Each pair ran back to back, so a machine that speeds up or slows down
    // between pairs moves both sides of a pair's ratio alike.
    std::vector<double> pairs;
    for (size_t run = 0; run < halvaro.size(); ++run)
        pairs.push_back(halvaro[run] / byHand[run]);
    std::printf("halvaro / by hand pair by pair: %.3f median, %.3f .. %.3f\n", Median(pairs), Minimum(pairs),
                Maximum(pairs));
    // The program's own start and exit apart: what the flow itself adds.
    std::printf("(halvaro - its start and exit alone) / by hand: %.3f median\n",
                (Median(halvaro) - Median(startExit)) / Median(byHand));
    std::printf("(halvaro - the Qt floor) / by hand: %.3f median\n",
                (Median(halvaro) - Median(qtFloor)) / Median(byHand));
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    return 0;
}
