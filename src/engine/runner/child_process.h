#pragma once

// What the runner's ways of running tools share: pipes, starting a child in
// a process group of its own, and watching children until they end.

#include "engine/runner/tool_runner.h"

#include <list>
#include <optional>
#include <sys/types.h>

namespace zorovure::runner {

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() = default;
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool Open();
    void CloseRead();
    void CloseWrite();
    ~Pipe();
};

// Keeps a child's process group where KillRunningTools finds it, from its
// start until it is reaped.
class RunningGroup {
public:
    explicit RunningGroup(pid_t group);
    ~RunningGroup();
    RunningGroup(const RunningGroup&) = delete;
    RunningGroup& operator=(const RunningGroup&) = delete;

private:
    int slot_ = -1;
};

// The child's standard input: /dev/null when `in` is NULL, else the pipe's
// reading end. The child's group is its own pid. -1 with `error` set when it
// cannot start.
pid_t SpawnChild(const std::string& program, const std::vector<std::string>& args, Pipe* in, Pipe& out,
                 Pipe& err, const std::string& workDir, std::string& error);

// Ends a child that is to do nothing more, with what it started, and reaps it.
void KillAndReap(pid_t pid);

// Hands the output of started children over line by line until each has
// ended and is reaped, calling the update handler at least every 20 ms. An
// interrupt, or the time limit (counted from the watch's making), ends every
// child it watches: SIGTERM to its group, SIGKILL 300 ms later.
class ChildWatch {
public:
    explicit ChildWatch(std::chrono::milliseconds limit = std::chrono::milliseconds::zero());
    ~ChildWatch();
    ChildWatch(const ChildWatch&) = delete;
    ChildWatch& operator=(const ChildWatch&) = delete;

    // Watches a started child; the pipes' writing ends are closed here, the
    // reading ends are read until the child has ended. Its number, from 0.
    size_t Add(pid_t pid, Pipe& out, Pipe& err, const LineSink& outSink, const LineSink& errSink);
    // Waits until a child ends: its number, or nothing when none is left.
    std::optional<size_t> WaitForOne();
    const RunResult& Result(size_t child) const { return results_[child]; }
    // True once an interrupt or the time limit ended the children.
    bool Stopping() const { return stopSent_.has_value(); }

private:
    struct Child;
    using Clock = std::chrono::steady_clock;
    void Stop(Clock::time_point now);

    std::list<Child> live_;
    std::vector<RunResult> results_;
    std::chrono::milliseconds limit_;
    Clock::time_point start_, lastUpdate_;
    std::optional<Clock::time_point> stopSent_;
    bool killed_ = false;
};

// One child watched to its end.
RunResult WatchChild(pid_t pid, Pipe& out, Pipe& err, const LineSink& outSink, const LineSink& errSink,
                     std::chrono::milliseconds limit);

} // namespace zorovure::runner
