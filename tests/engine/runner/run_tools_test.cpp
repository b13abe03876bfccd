// Tools run at the same time: each job's output to its own sinks, a follow-up
// left out when the job it follows has ended and does not want it, results
// in the jobs' order.

#include "engine/runner/tool_runner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine_test {

namespace {

using zorovure::runner::RunResult;
using zorovure::runner::RunTools;
using zorovure::runner::ToolJob;
namespace fs = std::filesystem;

ToolJob Shell(const std::string& script, std::vector<std::string>& out) {
    auto keep = [&out](std::string_view line) { out.emplace_back(line); };
    return {"/bin/sh", {"-c", script}, keep, keep};
}

} // namespace

// Each of the two waits for the other's mark: they end well only when they
// run at the same time.
TEST(RunTools, JobsRunAtTheSameTimeWithTheirOwnOutput) {
    const fs::path dir = fs::temp_directory_path() / ("run-tools-" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto waiter = [&](const char* mine, const char* other) {
        return "touch '" + (dir / mine).string() + "'; for i in $(seq 500); do [ -e '" +
               (dir / other).string() + "' ] && { echo " + mine + "; exit 0; }; sleep 0.01; done; exit 1";
    };
    std::vector<std::string> first, second;
    const std::vector<ToolJob> jobs{Shell(waiter("a", "b"), first), Shell(waiter("b", "a"), second)};
    const std::vector<RunResult> results = RunTools(jobs, 2);
    ASSERT_EQ(results.size(), 2u);
    for (const RunResult& result : results) {
        EXPECT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 0);
    }
    EXPECT_EQ(first, std::vector<std::string>{"a"});
    EXPECT_EQ(second, std::vector<std::string>{"b"});
    fs::remove_all(dir);
}

TEST(RunTools, AJobNotWantedWhenItsTurnComesIsLeftOut) {
    std::vector<std::string> out;
    bool quickEnded = false;
    std::vector<ToolJob> jobs{Shell("echo quick", out), Shell("sleep 0.3; echo slow", out),
                              Shell("echo follow-up", out), Shell("exit 4", out)};
    jobs[0].ended = [&](const RunResult& result) { quickEnded = result.exitCode == 0; };
    // Its turn comes when the quick job has ended: not wanted then.
    jobs[2].wanted = [&] { return !quickEnded; };
    const std::vector<RunResult> results = RunTools(jobs, 2);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(quickEnded);
    EXPECT_TRUE(results[1].started);
    EXPECT_FALSE(results[2].started);
    EXPECT_TRUE(results[2].error.empty());
    EXPECT_EQ(results[3].exitCode, 4);
    EXPECT_EQ(out, (std::vector<std::string>{"quick", "slow"}));
}

TEST(RunTools, AProgramThatCannotStartFailsAloneWithItsReason) {
    std::vector<std::string> out;
    std::vector<ToolJob> jobs{{"/nonexistent/tool", {}, {}, {}}, Shell("echo ran", out)};
    const std::vector<RunResult> results = RunTools(jobs, 2);
    EXPECT_FALSE(results[0].started);
    EXPECT_NE(results[0].error.find("cannot start /nonexistent/tool"), std::string::npos) << results[0].error;
    EXPECT_EQ(results[1].exitCode, 0);
    EXPECT_EQ(out, std::vector<std::string>{"ran"});
}

} // namespace engine_test
