// A tool started ahead of its run: the run gets what the tool was asked,
// only where it was started, and a tool that is gone is started anew.

#include "engine/runner/prepared_tool.h"
#include "engine/runner/tool_runner.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace engine_test {

namespace {

using zorovure::runner::PreparedTool;
using zorovure::runner::RunResult;
namespace fs = std::filesystem;

// A shell that waits for its one line, as a starter does.
std::unique_ptr<PreparedTool> Shell(const std::string& script) {
    return PreparedTool::Start("/bin/sh", {"-c", script});
}

struct Output {
    std::vector<std::string> out, err;
    std::optional<RunResult> Run(PreparedTool& tool, std::string_view request,
                                 std::chrono::milliseconds limit = std::chrono::milliseconds::zero()) {
        return tool.Run(
            request, [&](std::string_view line) { out.emplace_back(line); },
            [&](std::string_view line) { err.emplace_back(line); }, limit);
    }
};

} // namespace

TEST(PreparedTool, RunsTheRequestWithItsOutputAndExitStatus) {
    const auto tool = Shell("read step; echo \"ran $step\"; echo warned >&2; exit 3");
    ASSERT_TRUE(tool);
    ASSERT_TRUE(tool->Fits("/bin/sh"));
    Output output;
    const auto result = output.Run(*tool, "step 1");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->started);
    EXPECT_EQ(result->exitCode, 3);
    EXPECT_EQ(output.out, std::vector<std::string>{"ran step 1"});
    EXPECT_EQ(output.err, std::vector<std::string>{"warned"});
    EXPECT_FALSE(tool->Fits("/bin/sh")) << "a prepared tool runs once";
}

// A run may use the tool only where a tool started now would find what it
// found: the same program, environment, working folder and file-size limit.
TEST(PreparedTool, FitsOnlyTheSurroundingsItWasStartedIn) {
    const fs::path folder = fs::temp_directory_path() / ("prepared-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path home = fs::current_path();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        std::string program = "/bin/sh";
    };
    const Case cases[] = {
        {"another program", [] {}, [] {}, "/bin/bash"},
        {"an environment variable set", [] { setenv("HALVARO_PREPARED_TEST", "1", 1); },
         [] { unsetenv("HALVARO_PREPARED_TEST"); }},
        {"another working folder", [&] { fs::current_path(folder); }, [&] { fs::current_path(home); }},
        {"another file-size limit",
         [&] {
             rlimit small = saved;
             small.rlim_cur = 1 << 20;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] { setrlimit(RLIMIT_FSIZE, &saved); }},
    };
    const auto tool = Shell("read step");
    ASSERT_TRUE(tool);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_FALSE(tool->Fits(c.program));
        c.undo();
        EXPECT_TRUE(tool->Fits("/bin/sh"));
    }
    fs::remove_all(folder);
}

TEST(PreparedTool, AToolGoneBeforeItsRequestLeavesTheRunToAToolStartedAnew) {
    const auto ended = Shell("exit 0");
    ASSERT_TRUE(ended);
    // It may take a moment to end; the pipe to it then breaks without a
    // signal ending this program.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Output output;
    EXPECT_FALSE(output.Run(*ended, "step"));

    const auto waiting = Shell("read step; echo \"ran $step\"");
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(output.Run(*waiting, "two\nlines")) << "a request is one line";
    EXPECT_TRUE(output.out.empty());
}

TEST(PreparedTool, TheTimeLimitCountsFromTheRequest) {
    const auto quick = Shell("read step; echo done");
    const auto slow = Shell("read step; sleep 30");
    ASSERT_TRUE(quick && slow);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    Output output;
    const auto done = output.Run(*quick, "step", std::chrono::milliseconds(800));
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->timedOut);
    EXPECT_EQ(output.out, std::vector<std::string>{"done"});
    const auto stopped = output.Run(*slow, "step", std::chrono::milliseconds(100));
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stopped->timedOut);
}

TEST(PreparedTool, OneNeverUsedIsEndedWhenDropped) {
    const fs::path pidFile = fs::temp_directory_path() / ("prepared-pid-" + std::to_string(getpid()));
    auto tool = Shell("echo $$ > '" + pidFile.string() + "'; read step");
    ASSERT_TRUE(tool);
    pid_t pid = 0;
    for (int tries = 0; tries < 200 && pid == 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream(pidFile) >> pid;
    }
    ASSERT_GT(pid, 0);
    tool.reset();
    EXPECT_NE(kill(pid, 0), 0) << "ended and reaped";
    fs::remove(pidFile);
}

// A signal that ends the program ends a tool waiting for its request as it
// ends the tools at work, even one that never reads its standard input.
TEST(PreparedTool, AWaitingToolIsEndedWithTheRunningOnes) {
    const auto deaf = Shell("exec sleep 300");
    ASSERT_TRUE(deaf);
    zorovure::runner::KillRunningTools();
    Output output;
    const auto result = output.Run(*deaf, "step", std::chrono::milliseconds(2000));
    EXPECT_TRUE(!result || result->signal == SIGKILL) << "still waiting until its time limit";
}

} // namespace engine_test
