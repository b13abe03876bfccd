#pragma once

// Yosys and GHDL runs of the flow: tool look-up, output to the transcript in
// its message forms, and one error text for the command's result.

#include <chrono>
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
ToolRun RunYosys(const std::vector<std::vector<std::string>>& commands,
                 std::chrono::seconds limit = std::chrono::seconds::zero());

// Runs GHDL with the arguments (HALVARO_GHDL, else PATH); keepStdout keeps
// standard output instead of printing it; `quiet` prints nothing at all (a
// second run of what was already reported).
ToolRun RunGhdl(const std::vector<std::string>& args, bool keepStdout, bool quiet = false);

// Runs another program of the flow (`tool` in `folder` when it is there,
// else the executable the environment variable `override` names, else on
// PATH), its output to the transcript; `lines` also receives every line it
// printed when not NULL.
ToolRun RunProgram(const std::string& tool, const char* override, const std::vector<std::string>& args,
                   std::vector<std::string>* lines = nullptr, const std::string& folder = "");

} // namespace zorovure::flow
