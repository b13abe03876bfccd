#pragma once

// Yosys and GHDL runs of the flow: tool look-up, output to the transcript in
// its message forms, and one error text for the command's result.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zorovure::flow {

struct ToolRun {
    bool ok = false;
    std::string error;               // "Error: ..." when not ok
    std::vector<std::string> output; // standard output, kept only when asked
    std::vector<std::string> notes;  // Info lines the tool printed
};

// Runs the commands (each a word vector) in one Yosys process, through a Tcl
// script so no word is ever re-parsed. The program: HALVARO_YOSYS, else PATH.
// A `limit` above zero ends Yosys once it has run that long.
// A step's Yosys is started ahead (when the step before begins, or when a read
// begins) and waits for the script, so the step does not wait for it to load.
ToolRun RunYosys(const std::vector<std::vector<std::string>>& commands,
                 std::chrono::seconds limit = std::chrono::seconds::zero());
// Starts the Yosys the next step will use, unless one that fits is waiting.
void PrepareYosys();

// Runs GHDL with the arguments (HALVARO_GHDL, else PATH); keepStdout keeps
// standard output instead of printing it; `quiet` prints nothing at all (a
// second run of what was already reported).
ToolRun RunGhdl(const std::vector<std::string>& args, bool keepStdout, bool quiet = false);

// A GHDL run among several run at the same time. A follow-up of an earlier
// job is left out when that one has ended before it would start and
// `needed` says its run does not need it; a follow-up's failure does not cut
// the output of the jobs after it.
struct GhdlJob {
    std::vector<std::string> args;
    bool keepStdout = false;
    bool quiet = false;
    int follows = -1;
    std::function<bool(const ToolRun&)> needed{};
};

// Runs the jobs at the same time, as many as the machine has processors.
// Their output reaches the transcript in the jobs' order, as if they had run
// one after the other: up to the first job (not a follow-up) that failed or
// any that was interrupted; later jobs ran only because they ran beside it. A
// job left out or never started is not ok and has no error.
std::vector<ToolRun> RunGhdlJobs(const std::vector<GhdlJob>& jobs);

// Runs another program of the flow (`tool` in `folder` when it is there,
// else the executable the environment variable `override` names, else on
// PATH), its output to the transcript; `lines` also receives every line it
// printed when not NULL.
ToolRun RunProgram(const std::string& tool, const char* override, const std::vector<std::string>& args,
                   std::vector<std::string>* lines = nullptr, const std::string& folder = "");

} // namespace zorovure::flow
