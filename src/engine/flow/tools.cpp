#include "engine/flow/tools.h"

#include "engine/api/zorovure.h"
#include "engine/core/update_pump.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/tcl_words.h"
#include "engine/flow/write_failure.h"
#include "engine/runner/message_rewriter.h"
#include "engine/runner/prepared_tool.h"
#include "engine/runner/tool_runner.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <tcl.h>
#include <thread>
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
    std::string folder{}; // looked in before PATH
    // A child started ahead, used when it fits, with the line it is sent.
    std::unique_ptr<runner::PreparedTool> prepared{};
    std::string request{};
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

// Where a run's lines go: errors and notes taken for the run, the lines in
// the transcript's forms printed at once, or held for a run printed after
// others that ran beside it.
class ToolOutput {
public:
    ToolOutput(ToolRun& run, const RunOptions& options, bool hold)
        : run_(run), options_(options), hold_(hold),
          workDir_(std::filesystem::current_path(noWorkDir_).string()) {}
    ToolOutput(const ToolOutput&) = delete;
    ToolOutput& operator=(const ToolOutput&) = delete;

    void Print(std::string_view line) {
        if (options_.lines)
            options_.lines->emplace_back(line);
        if (line.empty())
            return;
        const std::string text = runner::RewriteToolMessage(line, workDir_);
        if (run_.error.empty() && text.find("Error: ") != std::string::npos)
            run_.error = CommandError(text);
        if (text.rfind("Info: ", 0) == 0)
            run_.notes.push_back(text);
        if (!options_.quiet)
            Say(text);
    }
    void Say(const std::string& text) {
        if (hold_)
            held_.push_back(text);
        else
            util_printf("%s\n", text.c_str());
    }
    void Release() {
        for (const std::string& text : held_)
            util_printf("%s\n", text.c_str());
        held_.clear();
    }
    runner::LineSink Out() {
        if (options_.keepStdout)
            return [this](std::string_view line) { run_.output.emplace_back(line); };
        return Err();
    }
    runner::LineSink Err() {
        return [this](std::string_view line) { Print(line); };
    }

private:
    ToolRun& run_;
    const RunOptions& options_;
    bool hold_;
    std::error_code noWorkDir_;
    std::string workDir_;
    std::vector<std::string> held_;
};

// The program of a tool, or nothing with the run's error said.
std::optional<std::string> FindTool(const std::string& tool, const char* override, const std::string& folder,
                                    ToolRun& run) {
    const auto program = Program(tool, override, folder);
    if (program)
        return program;
    const char* set = std::getenv(override);
    run.error = set && *set ? "Error: " + tool + " not found: " + override +
                                  " names no executable program (" + set + ")"
                            : "Error: " + tool + " not found: install it or name it with the variable " +
                                  std::string(override);
    util_printf("%s\n", run.error.c_str());
    return std::nullopt;
}

// The run's result from how the tool ended.
void Conclude(const runner::RunResult& result, const std::string& tool, std::chrono::seconds limit,
              ToolRun& run, ToolOutput& output) {
    if (!result.started || result.interrupted || result.timedOut) {
        run.error = !result.started ? "Error: " + result.error
                    : result.interrupted
                        ? std::string(kInterruptedText)
                        : "Error: " + tool + " was stopped at its time limit of " +
                              std::to_string(limit.count()) + " seconds (optimize_cpu_limit)";
        output.Say(run.error);
        return;
    }
    run.ok = result.exitCode == 0;
    if (!run.ok && run.error.empty())
        run.error = "Error: " + tool + " " + ToolEndText(result);
    if (run.ok)
        run.error.clear();
}

ToolRun Run(const std::string& tool, const char* override, const std::vector<std::string>& args,
            RunOptions options) {
    ToolRun run;
    const auto program = FindTool(tool, override, options.folder, run);
    if (!program)
        return run;
    util_yap_printf("Running %s ...", tool.c_str());
    ToolOutput output(run, options, false);
    const runner::LineSink out = output.Out(), err = output.Err();
    std::optional<runner::RunResult> prepared;
    if (options.prepared && options.prepared->Fits(*program))
        prepared = options.prepared->Run(options.request, out, err, options.limit);
    const runner::RunResult result =
        prepared ? *prepared : runner::RunTool(*program, args, out, err, "", options.limit);
    util_yap_printf("%s", "");
    Conclude(result, tool, options.limit, run, output);
    return run;
}

// GHDL runs made at the same time: each run's output is held, then printed
// in the jobs' order up to where a run one after the other would have ended.
class GhdlBatch {
public:
    explicit GhdlBatch(const std::vector<GhdlJob>& jobs)
        : jobs_(jobs), runs_(jobs.size()), options_(jobs.size()), ended_(jobs.size()) {
        for (size_t i = 0; i < jobs.size(); ++i) {
            options_[i].keepStdout = jobs[i].keepStdout;
            options_[i].quiet = jobs[i].quiet;
            outputs_.push_back(std::make_unique<ToolOutput>(runs_[i], options_[i], true));
        }
    }
    GhdlBatch(const GhdlBatch&) = delete;
    GhdlBatch& operator=(const GhdlBatch&) = delete;

    std::vector<runner::ToolJob> ToolJobs(const std::string& program) {
        std::vector<runner::ToolJob> toolJobs;
        for (size_t i = 0; i < jobs_.size(); ++i) {
            runner::ToolJob job{program, jobs_[i].args, outputs_[i]->Out(), outputs_[i]->Err()};
            if (const int first = jobs_[i].follows; first >= 0)
                job.wanted = [this, i, first] { return !ended_[first] || jobs_[i].needed(runs_[first]); };
            job.ended = [this, i](const runner::RunResult& result) {
                Conclude(result, "ghdl", {}, runs_[i], *outputs_[i]);
                ended_[i] = true;
            };
            toolJobs.push_back(std::move(job));
        }
        return toolJobs;
    }

    std::vector<ToolRun> Finish() {
        for (size_t i = 0; i < jobs_.size(); ++i) {
            outputs_[i]->Release();
            const bool failed = ended_[i] && !runs_[i].ok;
            if (failed && (jobs_[i].follows < 0 || runs_[i].error == kInterruptedText))
                break;
        }
        return std::move(runs_);
    }

private:
    const std::vector<GhdlJob>& jobs_;
    std::vector<ToolRun> runs_;
    std::vector<RunOptions> options_;
    std::vector<std::unique_ptr<ToolOutput>> outputs_;
    std::vector<bool> ended_;
};

// Yosys without its banner, its closing times and its log on the console,
// running the script as a Yosys script (-s) or a Tcl script (-c).
std::vector<std::string> YosysArgs(const char* mode, const std::string& script) {
    return {"-Q", "-T", "-q", mode, script};
}

// The Yosys started ahead of the next step.
std::unique_ptr<runner::PreparedTool>& SpareYosys() {
    static std::unique_ptr<runner::PreparedTool> spare;
    return spare;
}

// What a Yosys started ahead runs: the step script named on the first line of
// its standard input, a Yosys script (.ys) as -s runs it, a Tcl script as -c
// does. Written once to the scratch folder; empty when it cannot be.
std::string StepStarter() {
    constexpr std::string_view kStarter = "set step [gets stdin]\n"
                                          "if {[file extension $step] eq \".ys\"} {\n"
                                          "    yosys script $step\n"
                                          "} elseif {$step ne \"\"} {\n"
                                          "    source $step\n"
                                          "}\n";
    std::string error;
    if (!FlowState::Get().MakeScratch(error))
        return "";
    const std::string path = FlowState::Get().Scratch() + "/next_step.tcl";
    if (access(path.c_str(), R_OK) != 0 && !WriteWholeFile(path, kStarter, error))
        return "";
    return path;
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
    RunOptions options{.limit = limit, .prepared = std::move(SpareYosys()), .request = script};
    // The next step's Yosys loads while this one works: a script's steps
    // follow each other without a pause to hide its start in.
    PrepareYosys();
    ToolRun run = Run("yosys", "HALVARO_YOSYS", YosysArgs(plain ? "-s" : "-c", script), std::move(options));
    std::filesystem::remove(script, ignored);
    return run;
}

void PrepareYosys() {
    const auto program = runner::FindProgram("yosys", "HALVARO_YOSYS");
    std::unique_ptr<runner::PreparedTool>& spare = SpareYosys();
    if (!program || (spare && spare->Fits(*program)))
        return;
    spare.reset();
    if (const std::string starter = StepStarter(); !starter.empty())
        spare = runner::PreparedTool::Start(*program, YosysArgs("-c", starter));
}

ToolRun RunGhdl(const std::vector<std::string>& args, bool keepStdout, bool quiet) {
    return Run("ghdl", "HALVARO_GHDL", args, {.keepStdout = keepStdout, .quiet = quiet});
}

std::vector<ToolRun> RunGhdlJobs(const std::vector<GhdlJob>& jobs) {
    ToolRun missing;
    const auto program = FindTool("ghdl", "HALVARO_GHDL", "", missing);
    if (!program)
        return std::vector<ToolRun>(jobs.size(), missing);
    GhdlBatch batch(jobs);
    util_yap_printf("Running %s ...", "ghdl");
    runner::RunTools(batch.ToolJobs(*program), std::max(1u, std::thread::hardware_concurrency()));
    util_yap_printf("%s", "");
    return batch.Finish();
}

ToolRun RunProgram(const std::string& tool, const char* override, const std::vector<std::string>& args,
                   std::vector<std::string>* lines, const std::string& folder) {
    return Run(tool, override, args, {.lines = lines, .folder = folder});
}

} // namespace zorovure::flow
