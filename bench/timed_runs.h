#pragma once

// Helpers of the timed benchmark programs: durations, the fastest and the
// median run, a tool run without output, an output handler that drops text,
// Yosys found or said missing, a command run as the console runs it, the
// generated register-chain design in a working folder, mapped on request, and
// the working folder left at the end.

#include "engine/api/zorovure.h"
#include "engine/runner/tool_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tcl.h>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double Minimum(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

inline double Maximum(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

// Runs a program; its standard output goes to `out` when given.
inline bool Run(const std::string& program, const std::vector<std::string>& args,
                std::vector<std::string>* out = nullptr) {
    const auto keep = [&](std::string_view line) {
        if (out)
            out->emplace_back(line);
    };
    const auto quiet = [](std::string_view) {};
    const zorovure::runner::RunResult result = zorovure::runner::RunTool(program, args, keep, quiet);
    return result.started && result.exitCode == 0;
}

inline int Silent(FILE*, int, const char*, const char*, va_list) {
    return 1;
}

// Yosys as the engine finds it; nothing (and a message) when it is missing.
inline std::optional<std::string> FindYosys() {
    auto yosys = zorovure::runner::FindProgram("yosys", "HALVARO_YOSYS");
    if (!yosys)
        std::fprintf(stderr, "yosys not found\n");
    return yosys;
}

// Runs a command as the console does; false, with the command and its error
// on stderr, when it fails.
inline bool Eval(Tcl_Interp* interp, const std::string& command) {
    if (qsmrRecordAndEval(interp, command.c_str()) == TCL_OK)
        return true;
    std::fprintf(stderr, "%s failed: %s\n", command.c_str(), Tcl_GetStringResult(interp));
    return false;
}

// Module bench_top: `registers` 32-bit registers, each the sum of a logic
// function of the three before it and a rotation of the fourth; for iCE40
// about 60 SB_LUT4 and 32 flip-flops per register, mapped in a few seconds.
inline void WriteRegisterChain(const std::filesystem::path& file, int registers) {
    const int n = registers;
    std::ofstream out(file);
    out << "module bench_top(input clk, input [31:0] din, output [31:0] dout);\n"
        << "  reg [31:0] r [0:" << n - 1 << "];\n"
        << "  always @(posedge clk) begin\n"
        << "    r[0] <= din;\n    r[1] <= r[0] ^ din;\n    r[2] <= r[1] + din;\n    r[3] <= r[2] - r[0];\n";
    for (int i = 4; i < n; ++i)
        out << "    r[" << i << "] <= (r[" << i - 1 << "] ^ (r[" << i - 2 << "] & r[" << i - 3 << "])) + {r["
            << i - 4 << "][" << i % 31 << ":0], r[" << i - 4 << "][31:" << i % 31 + 1 << "]};\n";
    out << "  end\n  assign dout = r[" << n - 1 << "];\nendmodule\n";
}

// A new working folder of that name in the temporary folder, made the
// current one, holding bench_top.v with `registers` registers.
inline std::filesystem::path EnterRegisterChainFolder(const std::string& name, int registers) {
    const std::filesystem::path home = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(home);
    std::filesystem::current_path(home);
    WriteRegisterChain(home / "bench_top.v", registers);
    return home;
}

// The engine cleaned up and the interpreter deleted; the working folder left
// for the temporary folder and removed.
inline void LeaveWorkingFolder(Tcl_Interp* interp, const std::filesystem::path& home) {
    Cleanup(nullptr, interp, 0, nullptr);
    Tcl_DeleteInterp(interp);
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(home);
}

// The register chain of the working folder read, mapped for iCE40 and
// flattened, and written as mapped.json; false when a step fails.
inline bool MapRegisterChain(Tcl_Interp* interp) {
    return Eval(interp, "read -design bench_top bench_top.v") &&
           Eval(interp, "optimize -target ice40 -chip -hierarchy flatten") &&
           Eval(interp, "write mapped.json");
}

} // namespace bench
