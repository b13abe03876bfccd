/*
 * Starts tools as children in process groups of their own and turns their output into lines and
 * exit results. SpawnChild wires a child to pipes; Add then hands the pipes' reading ends to a
 * ChildWatch, and WaitForOne drains them, reaps the child and fills its result. The same loop runs
 * the update handler and escalates an interrupt or time limit from SIGTERM to SIGKILL. The table
 * of running groups is shared by all watches, so KillRunningTools can reach the registered tools
 * without knowing the watches.
 */
#include "engine/runner/child_process.h"

#include "engine/core/update_pump.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zorovure::runner {

namespace {

constexpr auto kUpdateInterval = std::chrono::milliseconds(20);
constexpr auto kKillGrace = std::chrono::milliseconds(300);
// How long a look at the pipes waits: half the update interval, or half a
// millisecond while a child that closed its pipes is to be reaped.
constexpr timespec kPollWait{0, 10'000'000};
constexpr timespec kEndingWait{0, 500'000};

// Splits what a pipe delivered into lines; keeps the unfinished tail.
class LineBuffer {
public:
    // Chunks may split a line anywhere: "ab\ncd" passes on "ab" and keeps "cd", and a following
    // "e\n" then passes on "cde". The view given to the sink points into pending_, so it holds
    // only during that call.
    void Feed(const char* data, size_t size, const LineSink& sink) {
        pending_.append(data, size);
        size_t start = 0;
        for (size_t nl; (nl = pending_.find('\n', start)) != std::string::npos; start = nl + 1) {
            std::string_view line(pending_.data() + start, nl - start);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            sink(line);
        }
        pending_.erase(0, start);
    }
    // A last line without a newline would otherwise be lost; call it once the child has ended.
    void Finish(const LineSink& sink) {
        if (!pending_.empty())
            sink(pending_);
        pending_.clear();
    }

private:
    std::string pending_;
};

// The process groups of the tools running or waiting now, where a signal
// handler may read them: a slot holds a group id or 0.
constexpr int kRunningSlots = 256;
volatile sig_atomic_t g_runningGroups[kRunningSlots] = {};

// Reads what is there; false at end of file.
bool Drain(int fd, LineBuffer& buffer, const LineSink& sink) {
    char chunk[8192];
    while (true) {
        // Needs a non-blocking descriptor, as Add sets it: the loop ends by running into EAGAIN,
        // and a blocking read would stall the other children and the time limit.
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            buffer.Feed(chunk, static_cast<size_t>(n), sink);
            continue;
        }
        if (n == 0)
            return false;
        // Nothing to read for now, or an interrupted read, leaves the pipe open for the next look;
        // another error counts as end of file.
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
}

} // namespace

// Takes the first free slot. With all 256 taken, slot_ stays -1: the tool runs unregistered and
// the destructor leaves the table alone.
RunningGroup::RunningGroup(pid_t group) {
    for (int i = 0; i < kRunningSlots && slot_ < 0; ++i)
        if (g_runningGroups[i] == 0) {
            g_runningGroups[i] = group;
            slot_ = i;
        }
}

RunningGroup::~RunningGroup() {
    if (slot_ >= 0)
        g_runningGroups[slot_] = 0;
}

bool Pipe::Open() {
    // Close-on-exec keeps a child from inheriting the pipes of others; a stray writing end would
    // hold back end of file. The copies dup2 makes in SpawnChild lack the flag, so the child keeps
    // its own three streams.
    return pipe2(fd, O_CLOEXEC) == 0;
}

void Pipe::CloseRead() {
    if (fd[0] >= 0)
        close(fd[0]);
    fd[0] = -1;
}

void Pipe::CloseWrite() {
    if (fd[1] >= 0)
        close(fd[1]);
    // The -1 makes a second close do nothing, which the destructor relies on after Add has closed
    // the writing end.
    fd[1] = -1;
}

Pipe::~Pipe() {
    CloseRead();
    CloseWrite();
}

pid_t SpawnChild(const std::string& program, const std::vector<std::string>& args, Pipe* in, Pipe& out,
                 Pipe& err, const std::string& workDir, std::string& error) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in)
        posix_spawn_file_actions_adddup2(&actions, in->fd[0], 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so an interrupt also ends what the tool started.
    posix_spawnattr_setpgroup(&attributes, 0);
    // Without this flag the group set above is ignored, and kill(-pid) would not find the child's
    // group.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        // posix_spawn returns the error number itself, so rc is read here and not errno.
        error = "cannot start " + program + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

// Borrows the descriptors and sinks: the caller's pipes and sinks must outlive the watching.
// Erasing the child from live_ also frees its slot in the running table.
struct ChildWatch::Child {
    Child(size_t number, pid_t pid, int outFd, int errFd, const LineSink& outSink, const LineSink& errSink)
        : number(number), pid(pid), outFd(outFd), errFd(errFd), outSink(outSink), errSink(errSink),
          running(pid) {}
    size_t number;
    pid_t pid;
    int outFd, errFd;
    const LineSink &outSink, &errSink;
    LineBuffer outLines, errLines;
    bool outOpen = true, errOpen = true;
    int status = 0;
    const RunningGroup running;
};

ChildWatch::ChildWatch(std::chrono::milliseconds limit)
    : limit_(limit), start_(Clock::now()), lastUpdate_(start_) {}

void KillAndReap(pid_t pid) {
    kill(-pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

ChildWatch::~ChildWatch() {
    for (const Child& child : live_)
        KillAndReap(child.pid);
}

size_t ChildWatch::Add(pid_t pid, Pipe& out, Pipe& err, const LineSink& outSink, const LineSink& errSink) {
    // The parent's copies must go, or the pipes would never reach end of file after the child
    // ends.
    out.CloseWrite();
    err.CloseWrite();
    fcntl(out.fd[0], F_SETFL, O_NONBLOCK);
    fcntl(err.fd[0], F_SETFL, O_NONBLOCK);
    // Results are only appended, so the number stays a valid index after the child has left live_.
    const size_t number = results_.size();
    results_.emplace_back().started = true;
    live_.emplace_back(number, pid, out.fd[0], err.fd[0], outSink, errSink);
    return number;
}

void ChildWatch::Stop(Clock::time_point now) {
    const bool interrupted = InterruptRequested();
    for (Child& child : live_) {
        results_[child.number].interrupted = interrupted;
        results_[child.number].timedOut = !interrupted;
        kill(-child.pid, SIGTERM);
    }
    stopSent_ = now;
}

std::optional<size_t> ChildWatch::WaitForOne() {
    while (!live_.empty()) {
        std::vector<pollfd> fds;
        bool ending = false; // a child closed its pipes: it is about to end
        for (const Child& child : live_) {
            if (child.outOpen)
                fds.push_back({child.outFd, POLLIN, 0});
            if (child.errOpen)
                fds.push_back({child.errFd, POLLIN, 0});
            ending = ending || (!child.outOpen && !child.errOpen);
        }
        const timespec wait = ending ? kEndingWait : kPollWait;
        // With no pipe left open this is a plain sleep, 0.5 ms between tries to reap.
        ppoll(fds.data(), fds.size(), &wait, nullptr);
        auto ended = live_.end();
        // Stops at the first child that ended; others that ended too are found by later calls.
        for (auto it = live_.begin(); it != live_.end() && ended == live_.end(); ++it) {
            Child& child = *it;
            if (child.outOpen)
                child.outOpen = Drain(child.outFd, child.outLines, child.outSink);
            if (child.errOpen)
                child.errOpen = Drain(child.errFd, child.errLines, child.errSink);
            // Reaped once its pipes are closed, or, once killed, when it is
            // gone but left its pipes to a grandchild.
            if ((!child.outOpen && !child.errOpen) || killed_)
                if (waitpid(child.pid, &child.status, WNOHANG) == child.pid)
                    ended = it;
        }
        const auto now = Clock::now();
        if (now - lastUpdate_ >= kUpdateInterval) {
            lastUpdate_ = now;
            CallUpdateHandler();
        }
        if (ended != live_.end()) {
            Child& child = *ended;
            child.outLines.Finish(child.outSink);
            child.errLines.Finish(child.errSink);
            RunResult& result = results_[child.number];
            // An exit with code 3 gives exitCode 3 and signal 0; a death by SIGKILL gives -1 and
            // 9.
            result.exitCode = WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1;
            result.signal = WIFSIGNALED(child.status) ? WTERMSIG(child.status) : 0;
            const size_t number = child.number;
            live_.erase(ended);
            return number;
        }
        // A limit of zero means none. With 1000 ms, SIGTERM goes out at about 1000 ms and SIGKILL
        // at about 1300; stopSent_ and killed_ let each happen once.
        const bool overLimit = limit_ > limit_.zero() && now - start_ >= limit_;
        if ((InterruptRequested() || overLimit) && !stopSent_)
            Stop(now);
        if (stopSent_ && !killed_ && now - *stopSent_ >= kKillGrace) {
            for (const Child& child : live_)
                kill(-child.pid, SIGKILL);
            killed_ = true;
        }
    }
    return std::nullopt;
}

RunResult WatchChild(pid_t pid, Pipe& out, Pipe& err, const LineSink& outSink, const LineSink& errSink,
                     std::chrono::milliseconds limit) {
    ChildWatch watch(limit);
    const size_t child = watch.Add(pid, out, err, outSink, errSink);
    watch.WaitForOne();
    return watch.Result(child);
}

void KillRunningTools() {
    for (int i = 0; i < kRunningSlots; ++i)
        if (const pid_t group = g_runningGroups[i]; group > 0)
            kill(-group, SIGKILL);
}

} // namespace zorovure::runner
