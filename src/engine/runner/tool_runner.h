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

// Kills every tool running now, with the processes it started (its process
// group). Async-signal-safe.
void KillRunningTools();

} // namespace zorovure::runner
