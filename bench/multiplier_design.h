#pragma once

// The test piece of the design benchmarks: an array multiplier of about
// 6,800 generic gates, made by Yosys as JSON, and the timing helpers.

#include "engine/db/database.h"
#include "engine/netlist/json_loader.h"
#include "engine/runner/tool_runner.h"
#include "timed_runs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace bench {

inline bool RunYosys(const std::string& yosys, const std::string& script) {
    const auto quiet = [](std::string_view) {};
    const zorovure::runner::RunResult result =
        zorovure::runner::RunTool(yosys, {"-Q", "-T", "-q", "-p", script}, quiet, quiet);
    return result.started && result.exitCode == 0;
}

// A `bits` x `bits` array multiplier made by Yosys into the folder as gates,
// written by the given Yosys command ("write_json", "write_verilog -noattr")
// to `file`; nothing when Yosys is missing or fails (the reason is printed).
inline std::optional<std::string> MakeMultiplier(const std::string& yosys, const std::filesystem::path& dir,
                                                 const std::string& write, const std::string& file,
                                                 int bits = 24) {
    std::filesystem::create_directories(dir);
    const std::string verilog = (dir / "mul.v").string();
    const std::string out = (dir / file).string();
    std::ofstream(verilog) << "module mul(input [" << bits - 1 << ":0] a, input [" << bits - 1
                           << ":0] b, output [" << 2 * bits - 1
                           << ":0] y);\n  assign y = a * b;\nendmodule\n";
    if (!RunYosys(yosys, "read_verilog " + verilog + "; hierarchy -top mul; techmap; opt_clean; " + write +
                             " " + out)) {
        std::fprintf(stderr, "generating the multiplier failed\n");
        return std::nullopt;
    }
    return out;
}

// The multiplier's JSON in the folder.
inline std::optional<std::string> MakeMultiplierJson(const std::string& yosys,
                                                     const std::filesystem::path& dir) {
    return MakeMultiplier(yosys, dir, "write_json", "mul.json");
}

// The multiplier, made in the folder, as the present design of the
// database; FALSE (the reason printed) when Yosys is missing or fails.
inline bool LoadMultiplierDesign(const std::filesystem::path& dir) {
    const auto yosys = zorovure::runner::FindProgram("yosys", "HALVARO_YOSYS");
    if (!yosys) {
        std::fprintf(stderr, "yosys not found\n");
        return false;
    }
    const std::optional<std::string> json = MakeMultiplierJson(*yosys, dir);
    if (!json)
        return false;
    zorovure::db::Database& database = zorovure::db::Database::Get();
    auto arena = database.NewArena();
    zorovure::netlist::LoadOptions options;
    std::string error;
    if (!zorovure::netlist::LoadYosysJsonFile(*json, options, *arena, error)) {
        std::fprintf(stderr, "load failed: %s\n", error.c_str());
        return false;
    }
    database.ReplaceDesign(std::move(arena));
    return true;
}

} // namespace bench
