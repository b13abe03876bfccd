#pragma once

// The test piece of the design benchmarks: an array multiplier of about
// 6,800 generic gates, made by Yosys as JSON, and the timing helpers.

#include "engine/db/database.h"
#include "engine/netlist/json_loader.h"
#include "engine/runner/tool_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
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

inline bool RunYosys(const std::string& yosys, const std::string& script) {
    const auto quiet = [](std::string_view) {};
    const zorovure::runner::RunResult result =
        zorovure::runner::RunTool(yosys, {"-Q", "-T", "-q", "-p", script}, quiet, quiet);
    return result.started && result.exitCode == 0;
}

// The multiplier's JSON in the folder, made by Yosys; nothing when Yosys is
// missing or fails (the reason is printed).
inline std::optional<std::string> MakeMultiplierJson(const std::string& yosys,
                                                     const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    const std::string verilog = (dir / "mul.v").string();
    const std::string json = (dir / "mul.json").string();
    std::ofstream(verilog)
        << "module mul(input [23:0] a, input [23:0] b, output [47:0] y);\n  assign y = a * "
           "b;\nendmodule\n";
    if (!RunYosys(yosys, "read_verilog " + verilog + "; hierarchy -top mul; techmap; opt_clean; write_json " +
                             json)) {
        std::fprintf(stderr, "generating the multiplier failed\n");
        return std::nullopt;
    }
    return json;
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
