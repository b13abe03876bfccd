// A tool started ahead of its run: it runs its input as a tool started then
// would, stands in only for the same program in the same process state, and
// is ended when dropped unrun.

#include "common/test_environment.h"
#include "engine/runner/tool_runner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

namespace runner = zorovure::runner;

const std::string kStartedToolShell = "/bin/sh";
// With `-s` the shell reads its commands from standard input, so it can be started before its
// script is known.
const std::vector<std::string> kShellReadsScript{"-s"};

TEST(StartedToolTest, RunsItsInputAsAToolStartedThen) {
    runner::StartedToolPtr tool = runner::StartTool(kStartedToolShell, kShellReadsScript);
    ASSERT_TRUE(tool);
    ASSERT_TRUE(runner::StartedToolFits(*tool, kStartedToolShell, kShellReadsScript));
    std::vector<std::string> out, err;
    // The pointer is moved in, so the tool is used up by the run. One script covers both output
    // streams and the exit code, and the lines arrive without their newline.
    const auto result = runner::RunStartedTool(
        std::move(tool), "echo to out; echo to err >&2; exit 3\n",
        [&](std::string_view line) { out.emplace_back(line); },
        [&](std::string_view line) { err.emplace_back(line); });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->started);
    EXPECT_EQ(result->exitCode, 3);
    // Zero stands for a tool that exited by itself and was not ended by a signal.
    EXPECT_EQ(result->signal, 0);
    EXPECT_EQ(out, std::vector<std::string>{"to out"});
    EXPECT_EQ(err, std::vector<std::string>{"to err"});
}

// Each change to what a child inherits makes the waiting tool unfit; undone,
// it fits again.
TEST(StartedToolTest, StandsInOnlyForTheSameProgramInTheSameState) {
    const std::string folder = halvaro_test::MakeScratchDir("started_tool");
    const std::filesystem::path before = std::filesystem::current_path();
    rlimit files{};
    // The limit belongs to the whole test process, so the old values are kept for the undo step.
    getrlimit(RLIMIT_FSIZE, &files);
    // Pairs a change with the step that takes it back; `what` names the pair in a failure message.
    struct Change {
        const char* what;
        std::function<void()> make, undo;
    };
    // Each entry touches something a child process inherits. An ignored signal belongs here
    // because, unlike a handler function, it stays in force across exec.
    const Change changes[] = {
        {"environment", [] { setenv("HALVARO_STARTED_TOOL_TEST", "1", 1); },
         [] { unsetenv("HALVARO_STARTED_TOOL_TEST"); }},
        {"working directory", [&] { std::filesystem::current_path(folder); },
         [&] { std::filesystem::current_path(before); }},
        {"file-size limit",
         [&] {
             // Lowers just the soft limit. A process without privileges could not raise the hard
             // limit again, and the undo step would fail.
             const rlimit less{4096, files.rlim_max};
             setrlimit(RLIMIT_FSIZE, &less);
         },
         [&] { setrlimit(RLIMIT_FSIZE, &files); }},
        {"ignored signal", [] { signal(SIGXFSZ, SIG_IGN); }, [] { signal(SIGXFSZ, SIG_DFL); }},
    };
    // Started before the first change, so the checks below compare against the untouched state.
    runner::StartedToolPtr tool = runner::StartTool(kStartedToolShell, kShellReadsScript);
    ASSERT_TRUE(tool);
    EXPECT_FALSE(runner::StartedToolFits(*tool, kStartedToolShell, {"-s", "-e"})) << "other arguments";
    EXPECT_FALSE(runner::StartedToolFits(*tool, "/bin/dash", kShellReadsScript)) << "another program";
    // A change is undone before the next is made, so an unfit answer can be put down to that
    // change alone.
    for (const Change& change : changes) {
        change.make();
        EXPECT_FALSE(runner::StartedToolFits(*tool, kStartedToolShell, kShellReadsScript)) << change.what;
        change.undo();
        EXPECT_TRUE(runner::StartedToolFits(*tool, kStartedToolShell, kShellReadsScript))
            << change.what << " undone";
    }
}

TEST(StartedToolTest, OneThatEndedOrIsDroppedIsGone) {
    const std::string folder = halvaro_test::MakeScratchDir("started_tool_pid");
    const std::string pidFile = folder + "/pid";
    // The shell writes its own process id and then lets `sleep` take its place under the same id,
    // so the number in the file is that of the tool itself. The quotes keep a path with spaces in
    // one piece.
    const std::vector<std::string> waits{"-c", "echo $$ > '" + pidFile + "'; exec sleep 300"};
    runner::StartedToolPtr tool = runner::StartTool(kStartedToolShell, waits);
    ASSERT_TRUE(tool);
    pid_t pid = 0;
    // Waits up to 500 times 10 ms, about 5 seconds. The id stays 0 while the file is missing or
    // still empty.
    for (int i = 0; i < 500 && pid == 0; ++i) {
        std::ifstream(pidFile) >> pid;
        if (pid == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(pid, 0);
    tool.reset();
    // Signal 0 sends nothing and just tests whether the process exists. An ended child that nobody
    // has waited for still counts as existing, so dropping the tool has to end it and also collect
    // it before reset returns.
    EXPECT_NE(kill(pid, 0), 0) << "the dropped tool still runs";

    runner::StartedToolPtr ended = runner::StartTool(kStartedToolShell, {"-c", "exit 0"});
    ASSERT_TRUE(ended);
    bool fits = true;
    // The shell needs a moment to exit, so the check is repeated for up to about 5 seconds until
    // the tool no longer fits.
    for (int i = 0; i < 500 && fits; ++i) {
        fits = runner::StartedToolFits(*ended, kStartedToolShell, {"-c", "exit 0"});
        if (fits)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(fits) << "a tool that ended stands in for none";
}

} // namespace
