#include "engine/runner/tool_runner.h"

#include "engine/core/update_pump.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits.h>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zorovure::runner {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kUpdateInterval = std::chrono::milliseconds(20);
constexpr auto kKillGrace = std::chrono::milliseconds(300);

bool Executable(const std::string& path) {
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

// Splits what a pipe delivered into lines; keeps the unfinished tail.
class LineBuffer {
public:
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
    void Finish(const LineSink& sink) {
        if (!pending_.empty())
            sink(pending_);
        pending_.clear();
    }

private:
    std::string pending_;
};

struct Pipe {
    int fd[2] = {-1, -1};
    bool Open() { return pipe2(fd, O_CLOEXEC) == 0; }
    void CloseRead() {
        if (fd[0] >= 0)
            close(fd[0]);
        fd[0] = -1;
    }
    void CloseWrite() {
        if (fd[1] >= 0)
            close(fd[1]);
        fd[1] = -1;
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
};

// Standard input from `input` when it is an open descriptor, else from
// /dev/null.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, int input, Pipe& out, Pipe& err,
            const std::string& workDir, std::string& error) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, 0);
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
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        error = "cannot start " + program + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

// The process groups of the tools running now, where a signal handler may
// read them: a slot holds a group id or 0.
constexpr int kRunningSlots = 16;
volatile sig_atomic_t g_runningGroups[kRunningSlots] = {};

// The slot that now holds the group, -1 when all are taken.
int HoldGroup(pid_t group) {
    for (int i = 0; i < kRunningSlots; ++i)
        if (g_runningGroups[i] == 0) {
            g_runningGroups[i] = group;
            return i;
        }
    return -1;
}

void ReleaseGroup(int slot) {
    if (slot >= 0)
        g_runningGroups[slot] = 0;
}

// Keeps a tool's group in a slot while it runs.
class RunningGroup {
public:
    explicit RunningGroup(pid_t group) : slot_(HoldGroup(group)) {}
    ~RunningGroup() { ReleaseGroup(slot_); }
    RunningGroup(const RunningGroup&) = delete;
    RunningGroup& operator=(const RunningGroup&) = delete;

private:
    int slot_;
};

// Reads what is there; false at end of file.
bool Drain(int fd, LineBuffer& buffer, const LineSink& sink) {
    char chunk[8192];
    while (true) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            buffer.Feed(chunk, static_cast<size_t>(n), sink);
            continue;
        }
        if (n == 0)
            return false;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
}

} // namespace

std::optional<std::string> FindProgram(const std::string& name, const char* override) {
    if (override) {
        const char* value = std::getenv(override);
        if (value && *value)
            return Executable(value) ? std::optional<std::string>(value) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        if (!dir.empty() && Executable(dir + "/" + name))
            return dir + "/" + name;
        if (colon == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(colon + 1);
    }
}

namespace {

// Reads the tool's output until it ends, calling the update handler and
// ending it on an interrupt or at the time limit.
RunResult Supervise(pid_t pid, int outFd, int errFd, const LineSink& outSink, const LineSink& errSink,
                    std::chrono::milliseconds limit) {
    RunResult result;
    result.started = true;
    fcntl(outFd, F_SETFL, O_NONBLOCK);
    fcntl(errFd, F_SETFL, O_NONBLOCK);
    LineBuffer outLines, errLines;
    bool outOpen = true, errOpen = true;
    const auto start = Clock::now();
    auto lastUpdate = start;
    std::optional<Clock::time_point> termSent;
    bool killed = false;
    int status = 0;
    bool reaped = false;
    while (!reaped) {
        pollfd fds[2];
        nfds_t count = 0;
        if (outOpen)
            fds[count++] = {outFd, POLLIN, 0};
        if (errOpen)
            fds[count++] = {errFd, POLLIN, 0};
        if (count > 0)
            poll(fds, count, static_cast<int>(kUpdateInterval.count() / 2));
        else
            usleep(500); // pipes closed: the child is ending
        if (outOpen)
            outOpen = Drain(outFd, outLines, outSink);
        if (errOpen)
            errOpen = Drain(errFd, errLines, errSink);
        if (!outOpen && !errOpen)
            reaped = waitpid(pid, &status, WNOHANG) == pid;
        const auto now = Clock::now();
        if (now - lastUpdate >= kUpdateInterval) {
            lastUpdate = now;
            CallUpdateHandler();
        }
        if (reaped)
            break;
        const bool overLimit = limit > limit.zero() && now - start >= limit;
        if ((InterruptRequested() || overLimit) && !termSent) {
            result.interrupted = InterruptRequested();
            result.timedOut = !result.interrupted;
            kill(-pid, SIGTERM);
            termSent = now;
        }
        if (termSent && !killed && now - *termSent >= kKillGrace) {
            kill(-pid, SIGKILL);
            killed = true;
        }
        // A child that is gone but left its pipes to a grandchild.
        if ((outOpen || errOpen) && termSent && killed && waitpid(pid, &status, WNOHANG) == pid)
            reaped = true;
    }
    outLines.Finish(outSink);
    errLines.Finish(errSink);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

// What a child inherits of the engine besides its working directory and
// environment: resource limits, file mode mask, priority, blocked and
// ignored signals.
std::string InheritedState() {
    std::string state;
    for (int resource = 0; resource < RLIM_NLIMITS; ++resource) {
        rlimit limit{};
        getrlimit(resource, &limit);
        state += std::to_string(limit.rlim_cur) + "/" + std::to_string(limit.rlim_max) + " ";
    }
    const mode_t mask = umask(0);
    umask(mask);
    state += std::to_string(mask) + " " + std::to_string(getpriority(PRIO_PROCESS, 0)) + " ";
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        state += sigismember(&blocked, signal) == 1 ? 'b' : '-';
        state += action.sa_handler == SIG_IGN ? 'i' : '-';
    }
    return state;
}

// What a started tool must match to stand in for a new one.
std::string StartKey(const std::string& program, const std::vector<std::string>& args) {
    std::string key = program;
    for (const auto& arg : args)
        key.append(1, '\0').append(arg);
    std::error_code noWorkDir;
    key.append(1, '\0').append(std::filesystem::current_path(noWorkDir).string());
    for (char** variable = environ; *variable; ++variable)
        key.append(1, '\0').append(*variable);
    return key.append(1, '\0').append(InheritedState());
}

// Writes the whole text; false when the reader is gone (the broken pipe is
// not a signal to the engine).
bool WriteAll(int fd, const std::string& text) {
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE);
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EPIPE && !wasPending) {
        const timespec now{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return written == static_cast<ssize_t>(text.size());
}

} // namespace

RunResult RunTool(const std::string& program, const std::vector<std::string>& args, const LineSink& outSink,
                  const LineSink& errSink, const std::string& workDir, std::chrono::milliseconds limit) {
    RunResult result;
    Pipe out, err;
    if (!out.Open() || !err.Open()) {
        result.error = std::string("cannot create pipes: ") + std::strerror(errno);
        return result;
    }
    const pid_t pid = Spawn(program, args, -1, out, err, workDir, result.error);
    if (pid < 0)
        return result;
    const RunningGroup running(pid);
    out.CloseWrite();
    err.CloseWrite();
    return Supervise(pid, out.fd[0], err.fd[0], outSink, errSink, limit);
}

// Descriptors: the write end of its input, the read ends of its output.
class StartedTool {
public:
    pid_t pid = -1; // -1 once reaped
    int slot = -1;
    int in = -1, out = -1, err = -1;
    std::string key;
};

void StartedToolDeleter::operator()(StartedTool* tool) const {
    if (tool->pid > 0) {
        kill(-tool->pid, SIGKILL);
        int status = 0;
        waitpid(tool->pid, &status, 0);
    }
    ReleaseGroup(tool->slot);
    for (const int fd : {tool->in, tool->out, tool->err})
        if (fd >= 0)
            close(fd);
    delete tool;
}

StartedToolPtr StartTool(const std::string& program, const std::vector<std::string>& args) {
    Pipe in, out, err;
    std::string error;
    if (!in.Open() || !out.Open() || !err.Open())
        return nullptr;
    const pid_t pid = Spawn(program, args, in.fd[0], out, err, "", error);
    if (pid < 0)
        return nullptr;
    StartedToolPtr tool(new StartedTool);
    tool->pid = pid;
    tool->slot = HoldGroup(pid);
    tool->key = StartKey(program, args);
    std::swap(tool->in, in.fd[1]);
    std::swap(tool->out, out.fd[0]);
    std::swap(tool->err, err.fd[0]);
    return tool;
}

bool StartedToolFits(StartedTool& tool, const std::string& program, const std::vector<std::string>& args) {
    int status = 0;
    if (tool.pid > 0 && waitpid(tool.pid, &status, WNOHANG) == tool.pid)
        tool.pid = -1;
    return tool.pid > 0 && tool.key == StartKey(program, args);
}

std::optional<RunResult> RunStartedTool(StartedToolPtr tool, const std::string& input,
                                        const LineSink& outSink, const LineSink& errSink,
                                        std::chrono::milliseconds limit) {
    if (input.size() > PIPE_BUF || !WriteAll(tool->in, input))
        return std::nullopt;
    close(tool->in);
    tool->in = -1;
    const RunResult result = Supervise(tool->pid, tool->out, tool->err, outSink, errSink, limit);
    tool->pid = -1;
    return result;
}

void KillRunningTools() {
    for (int i = 0; i < kRunningSlots; ++i)
        if (const pid_t group = g_runningGroups[i]; group > 0)
            kill(-group, SIGKILL);
}

} // namespace zorovure::runner
