#pragma once

// Runs a tool (yosys, ghdl) as a child process from an argument vector,
// never through a shell. While it runs, its output is handed over line by
// line, the update handler is called at least every 50 ms, and an interrupt
// request ends the child (and the processes it started, by its process
// group) within a second.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorovure::runner {

struct RunResult {
    bool started = false;
    bool interrupted = false;
    bool timedOut = false; // ended at the time limit
    int exitCode = -1;     // exit status; -1 when ended by a signal
    int signal = 0;        // the signal that ended it, 0 when it exited
    std::string error;     // why it did not start
};

using LineSink = std::function<void(std::string_view line)>;

// The path of a tool: the environment variable `override` when set (it must
// name an executable), else the first executable `name` on PATH.
std::optional<std::string> FindProgram(const std::string& name, const char* override);

// Standard output goes to `out`, standard error to `err`. `workDir` empty:
// the engine's working directory. A `limit` above zero ends the child once it
// has run that long.
RunResult RunTool(const std::string& program, const std::vector<std::string>& args, const LineSink& out,
                  const LineSink& err, const std::string& workDir = "",
                  std::chrono::milliseconds limit = std::chrono::milliseconds::zero());

// One of several tools run at the same time. `wanted`, when set, is asked
// just before the job would start (earlier jobs may have ended by then): a
// job not wanted is left out. `ended` is told the job's result as it ends,
// or as it fails to start.
struct ToolJob {
    std::string program;
    std::vector<std::string> args;
    LineSink out, err;
    std::function<bool()> wanted{};
    std::function<void(const RunResult&)> ended{};
};

// Runs the jobs, at most `parallel` (and 128) at a time, in their order; results in
// the jobs' order (a job left out, or not started after an interrupt, has
// `started` false). An interrupt ends every job running and starts no more.
std::vector<RunResult> RunTools(const std::vector<ToolJob>& jobs, size_t parallel);

// Kills every tool running now, with the processes it started (its process
// group). Async-signal-safe.
void KillRunningTools();

} // namespace zorovure::runner
