#pragma once

// Helpers of the timed benchmark programs: durations, the fastest and the
// median run, a tool run without output, an output handler that drops text.

#include "engine/runner/tool_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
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

inline double Minimum(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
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

} // namespace bench
