#include "engine/flow/tools.h"

#include "engine/api/zorovure.h"
#include "engine/core/update_pump.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/tcl_words.h"
#include "engine/flow/write_failure.h"
#include "engine/runner/message_rewriter.h"
#include "engine/runner/tool_runner.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <tcl.h>
#include <unistd.h>

namespace zorovure::flow {

namespace {

// A word Yosys' own script parser takes as it is (no blank, quote, ";", "#",
// "$" or other character it could treat specially).
bool PlainWord(const std::string& word) {
    if (word.empty())
        return false;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr("_./:=+,@%-", c))
            return false;
    return true;
}

// The command's result for the first error the tool printed. A message about
// a source line is not repeated in its transcript form (the transcript would
// mark the line twice): "Error: <text> (<file>, line <n>)".
std::string CommandError(const std::string& message) {
    static const std::regex located(R"re(^"(.*)", line (\d+): Error: (.*)$)re");
    std::smatch match;
    if (std::regex_match(message, match, located))
        return "Error: " + match[3].str() + " (" + match[1].str() + ", line " + match[2].str() + ")";
    return message.rfind("Error: ", 0) == 0 ? message : "Error: " + message;
}

struct RunOptions {
    bool keepStdout = false;
    bool quiet = false;
    std::vector<std::string>* lines = nullptr;
    std::chrono::seconds limit = std::chrono::seconds::zero();
    std::string folder; // looked in before PATH
};

std::optional<std::string> Program(const std::string& tool, const char* override, const std::string& folder) {
    const std::string inFolder = folder + "/" + tool;
    if (!folder.empty() && access(inFolder.c_str(), X_OK) == 0)
        return inFolder;
    return runner::FindProgram(tool, override);
}

// "killed by signal 9 (SIGKILL)" or "failed (exit status 2)".
std::string ToolEndText(const runner::RunResult& result) {
    if (result.signal == 0)
        return "failed (exit status " + std::to_string(result.exitCode) + ")";
    const char* name = sigabbrev_np(result.signal);
    return "was killed by signal " + std::to_string(result.signal) +
           (name ? " (SIG" + std::string(name) + ")" : std::string());
}

ToolRun Run(const std::string& tool, const char* override, const std::vector<std::string>& args,
            const RunOptions& options) {
    ToolRun run;
    const auto program = Program(tool, override, options.folder);
    if (!program) {
        const char* set = std::getenv(override);
        run.error = set && *set ? "Error: " + tool + " not found: " + override +
                                      " names no executable program (" + set + ")"
                                : "Error: " + tool + " not found: install it or name it with the variable " +
                                      std::string(override);
        util_printf("%s\n", run.error.c_str());
        return run;
    }
    std::error_code noWorkDir;
    const std::string workDir = std::filesystem::current_path(noWorkDir).string();
    util_yap_printf("Running %s ...", tool.c_str());
    auto print = [&](std::string_view line) {
        if (options.lines)
            options.lines->emplace_back(line);
        if (line.empty())
            return;
        const std::string text = runner::RewriteToolMessage(line, workDir);
        if (run.error.empty() && text.find("Error: ") != std::string::npos)
            run.error = CommandError(text);
        if (text.rfind("Info: ", 0) == 0)
            run.notes.push_back(text);
        if (!options.quiet)
            util_printf("%s\n", text.c_str());
    };
    auto keep = [&](std::string_view line) { run.output.emplace_back(line); };
    const runner::RunResult result = options.keepStdout
                                         ? runner::RunTool(*program, args, keep, print, "", options.limit)
                                         : runner::RunTool(*program, args, print, print, "", options.limit);
    util_yap_printf("%s", "");
    if (!result.started) {
        run.error = "Error: " + result.error;
        util_printf("%s\n", run.error.c_str());
        return run;
    }
    if (result.interrupted || result.timedOut) {
        run.error = result.interrupted
                        ? std::string(kInterruptedText)
                        : "Error: " + tool + " was stopped at its time limit of " +
                              std::to_string(options.limit.count()) + " seconds (optimize_cpu_limit)";
        util_printf("%s\n", run.error.c_str());
        return run;
    }
    run.ok = result.exitCode == 0;
    if (!run.ok && run.error.empty())
        run.error = "Error: " + tool + " " + ToolEndText(result);
    if (run.ok)
        run.error.clear();
    return run;
}

} // namespace

ToolRun RunYosys(const std::vector<std::vector<std::string>>& commands, std::chrono::seconds limit) {
    FlowState& state = FlowState::Get();
    // Plain words go into a Yosys script (quicker to start); any other word
    // makes it a Tcl script, where every word stays one argument.
    bool plain = true;
    for (const auto& command : commands)
        plain = plain && std::all_of(command.begin(), command.end(), PlainWord);
    const std::string script =
        state.Scratch() + "/step" + std::to_string(++state.stepCount) + (plain ? ".ys" : ".tcl");
    std::ostringstream text;
    for (const auto& command : commands) {
        std::vector<std::string> words{"yosys"};
        words.insert(words.end(), command.begin(), command.end());
        if (!plain) {
            text << TclList(words) << "\n";
            continue;
        }
        for (size_t i = 1; i < words.size(); ++i)
            text << (i > 1 ? " " : "") << words[i];
        text << "\n";
    }
    std::error_code ignored;
    if (ToolRun failed; !WriteWholeFile(script, text.str(), failed.error)) {
        std::filesystem::remove(script, ignored);
        util_printf("%s\n", failed.error.c_str());
        return failed;
    }
    ToolRun run = Run("yosys", "HALVARO_YOSYS", {"-Q", "-T", "-q", plain ? "-s" : "-c", script},
                      {false, false, nullptr, limit, ""});
    std::filesystem::remove(script, ignored);
    return run;
}

ToolRun RunGhdl(const std::vector<std::string>& args, bool keepStdout, bool quiet) {
    return Run("ghdl", "HALVARO_GHDL", args, {keepStdout, quiet, nullptr, {}, ""});
}

ToolRun RunProgram(const std::string& tool, const char* override, const std::vector<std::string>& args,
                   std::vector<std::string>* lines, const std::string& folder) {
    return Run(tool, override, args, {false, false, lines, {}, folder});
}

} // namespace zorovure::flow
